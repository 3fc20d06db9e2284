#!/usr/bin/env python3
"""Writes a program's .wasm as a script (LumiWasm.NAME, base64) followed by
the program's own script, its factory: a page opened from file://, where it
may fetch no .wasm, loads the one script, and each script a page loads from
the disk costs it several milliseconds."""
import base64
import sys


def main():
    name, wasm, factory, out = sys.argv[1:5]
    with open(wasm, "rb") as f:
        data = base64.b64encode(f.read()).decode()
    with open(factory) as f:
        code = f.read()
    with open(out, "w") as f:
        f.write("// %s.wasm and %s.js for a page from file:// (wasm_script.py).\n" % (name, name))
        f.write("var LumiWasm = window.LumiWasm || {};\n")
        f.write('LumiWasm["%s"] = "%s";\n' % (name, data))
        f.write(code)


main()
