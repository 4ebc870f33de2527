#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite headless.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# The end-to-end tests drive a real window under a virtual X display, check the installed desktop
# files, and read GRF files back with a renderer from the npm registry; Python's Tk reads what
# the program put on the clipboard, and its AT-SPI bindings what a screen reader gets of the
# windows. The printing tests start a print server of their own.
"$root/tools/deps.sh" xvfb openbox xdotool wmctrl x11-utils imagemagick python3 python3-tk \
  desktop-file-utils shared-mime-info nodejs libbenchmark-dev cups dbus-daemon at-spi2-core \
  python3-gi gir1.2-atspi-2.0
"$root/tools/build.sh"
# Qt's runtime folder for the tests, removed at the end, so that the run leaves nothing behind.
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR=$runtime
cd "$root/build"
# What the end-to-end runs need is installed now: one that cannot start fails instead of skipping.
export DOTWRIGHT_NO_SKIPS=1
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)"
"$root/tools/sanitize.sh"
"$root/tools/fuzz.sh"
