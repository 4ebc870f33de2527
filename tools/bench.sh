#!/usr/bin/env bash
# Installs what is missing, builds the benchmark in Release in build-bench/, and runs it.
# Where npm is, the npm converter that the picture-to-GRF pair compares with is installed into
# build-bench/npm-cache first; without it that pair is skipped, saying so. Python's Pillow is the
# floor of the 200 pictures' conversion.
# Arguments go to the benchmark (for example --benchmark_filter=rotate or --pair_runs=11).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-bench
"$root/tools/deps.sh" libbenchmark-dev python3-pil
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target dotwright_bench
converter=zpl-image@0.3.0
modules=$build/npm-cache
if command -v npm >/dev/null && [ ! -f "$modules/node_modules/zpl-image/package.json" ]; then
  timeout 180 npm install --prefix "$modules" --no-audit --no-fund --no-save "$converter" \
    >/dev/null 2>&1 || echo "npm could not install $converter: its pair is skipped"
fi
# Where no session gave one, a private runtime folder of its own, so that Qt does not warn.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR=$(mktemp -d)
  export XDG_RUNTIME_DIR
  trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi
QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" "$build/bench/dotwright_bench" "$@"
