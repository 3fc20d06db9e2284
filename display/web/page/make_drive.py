#!/usr/bin/env python3
"""Writes drive C of the page as a script: LUMIVENT's files (the sample
logos and LOGO.LGO) as base64 with their times, and a COMMAND.COM that
names what runs in its place, so the page lays the drive out from a file
it may load from file://, dated as the build's drive."""
import base64
import json
import os
import sys

COMMAND_COM = (b"COMMAND.COM of the page: the programs run it inside themselves.\r\n")


def main():
    lumivent, out = sys.argv[1], sys.argv[2]
    stamp = int(os.stat(lumivent).st_mtime)
    files = {"COMMAND.COM": [base64.b64encode(COMMAND_COM).decode(), stamp]}
    for name in sorted(os.listdir(lumivent)):
        path = os.path.join(lumivent, name)
        with open(path, "rb") as f:
            files["LUMIVENT/" + name] = [base64.b64encode(f.read()).decode(),
                                         int(os.stat(path).st_mtime)]
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, "w") as f:
        f.write("// Drive C as the page lays it out the first time (make_drive.py).\n")
        f.write("window.LumiDrive = " + json.dumps(files, indent=0) + ";\n")


main()
