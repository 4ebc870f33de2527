#!/usr/bin/env bash
# Installs what is missing, builds, and starts Dotwright 2 with the arguments given (a file to
# open, --help, ...).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/deps.sh"
"$root/tools/build.sh"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Dotwright 2 needs a display, and none is set (DISPLAY and WAYLAND_DISPLAY are empty)." >&2
  echo "On a machine without one, run it under a virtual display: xvfb-run $0" >&2
  exit 1
fi
exec "$root/build/src/dotwright" "$@"
