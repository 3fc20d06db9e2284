#!/usr/bin/env bash
# The page's tests (tests/web): the programs under node against the native
# build's, then the page in headless Chromium. Run by make web-test.
set -euo pipefail
cd "$(dirname "$0")/.."
# Debian's python, which python3-selenium installs into.
/usr/bin/python3 tests/web/web_test.py build/default build/web "$@"
