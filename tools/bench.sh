#!/usr/bin/env bash
# Installs what is missing, builds the benchmark in Release in build-bench/, and runs it.
# Arguments go to the benchmark (for example --benchmark_filter=rotate).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/deps.sh" libbenchmark-dev
cmake -S "$root" -B "$root/build-bench" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" >/dev/null
cmake --build "$root/build-bench" --parallel "$(nproc)" --target dotwright_bench
QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" "$root/build-bench/bench/dotwright_bench" "$@"
