#!/usr/bin/env python3
"""Writes a program's .wasm as a script (LumiWasm.NAME, base64), which a
page opened from file:// can load where it may fetch no .wasm."""
import base64
import sys


def main():
    name, wasm, out = sys.argv[1:4]
    with open(wasm, "rb") as f:
        data = base64.b64encode(f.read()).decode()
    with open(out, "w") as f:
        f.write("// %s.wasm for a page from file:// (wasm_script.py).\n" % name)
        f.write("var LumiWasm = window.LumiWasm || {};\n")
        f.write('LumiWasm["%s"] = "%s";\n' % (name, data))


main()
