#!/usr/bin/env python3
"""Writes drive C of the page as a script: LUMIVENT's files (the sample
logos and LOGO.LGO) as base64, and a COMMAND.COM that names what runs in
its place, so the page lays the drive out from a file it may load from
file://."""
import base64
import json
import os
import sys

COMMAND_COM = (b"COMMAND.COM of the page: the programs run it inside themselves.\r\n")


def main():
    lumivent, out = sys.argv[1], sys.argv[2]
    files = {"COMMAND.COM": base64.b64encode(COMMAND_COM).decode()}
    for name in sorted(os.listdir(lumivent)):
        with open(os.path.join(lumivent, name), "rb") as f:
            files["LUMIVENT/" + name] = base64.b64encode(f.read()).decode()
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, "w") as f:
        f.write("// Drive C as the page lays it out the first time (make_drive.py).\n")
        f.write("var LumiDrive = " + json.dumps(files, indent=0) + ";\n")


main()
