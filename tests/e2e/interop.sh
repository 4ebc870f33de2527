#!/usr/bin/env bash
# GRF files that the program wrote, read back by an independent ZPL renderer from the npm
# registry, installed once into CACHE. Exit 77 (skipped) when the renderer cannot be had or run.
# usage: interop.sh DRIVER CACHE OUTPUT   (OUTPUT keeps the files and renderings of the last run)
set -uo pipefail
driver=$1 cache=$2 work=$3
here=$(cd "$(dirname "$0")" && pwd)
renderer=zpl-renderer-js
version=3.4.0
# Under the test command, which installs what this needs, a run that would skip fails.
skip() {
  [ "${DOTWRIGHT_NO_SKIPS:-}" = 1 ] && { echo "FAIL: $*, though the test command installed what the run needs"; exit 1; }
  echo "SKIP: $*"; exit 77
}

command -v node >/dev/null || skip "node is not installed (tools/test.sh installs nodejs)"
module=$cache/node_modules/$renderer
if [ ! -f "$module/package.json" ]; then
  command -v npm >/dev/null || skip "npm is not installed, and $renderer is not in $cache"
  mkdir -p "$cache"
  if ! log=$(timeout 180 npm install --prefix "$cache" --no-audit --no-fund --no-save \
      "$renderer@$version" 2>&1); then
    skip "npm could not install $renderer@$version: $(echo "$log" | tail -3)"
  fi
fi

rm -rf "$work" && mkdir -p "$work"
QT_QPA_PLATFORM=offscreen "$driver" "$work" || { echo "FAIL: the driver could not write GRF files"; exit 1; }
timeout 120 node "$here/render_check.js" "$module" "$work"
