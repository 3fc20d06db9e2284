#!/usr/bin/env python3
"""Writes the page with its script inside: the <script src="NAME"> line of
the page's source becomes the script itself."""
import sys


def main():
    page, script, out = sys.argv[1:4]
    with open(page) as f:
        html = f.read()
    with open(script) as f:
        code = f.read()
    tag = '<script src="%s"></script>' % script.rsplit("/", 1)[-1]
    if html.count(tag) != 1:
        sys.exit("inline_script.py: %s has no single %s" % (page, tag))
    if "</script" in code:
        sys.exit("inline_script.py: %s would end the page's script early" % script)
    with open(out, "w") as f:
        f.write(html.replace(tag, "<script>\n" + code + "</script>"))


main()
