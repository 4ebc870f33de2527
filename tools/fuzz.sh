#!/usr/bin/env bash
# Builds the fuzz targets with clang in build-fuzz/ and runs each for a bounded time from its seed
# corpus; a crash, leak, time-out or sanitizer report fails the run. FUZZ_SECONDS sets the time
# per target (60); naming targets runs only those: tools/fuzz.sh fuzz_grf
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/deps.sh" clang-14 libclang-rt-14-dev
build="$root/build-fuzz"
CXX=clang++-14 cmake -S "$root/fuzz" -B "$build" -DCMAKE_BUILD_TYPE= >/dev/null
cmake --build "$build" --parallel "$(nproc)"

seconds=${FUZZ_SECONDS:-60}
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_grf fuzz_job fuzz_picture fuzz_reply)
export ASAN_OPTIONS="detect_leaks=1" UBSAN_OPTIONS="print_stacktrace=1" QT_QPA_PLATFORM=offscreen
for target in "${targets[@]}"; do
  corpus="$build/corpus-$target"        # grows during the run; the seeds stay as they are
  findings="$build/findings-$target"
  mkdir -p "$corpus" "$findings"
  echo "== $target for ${seconds}s"
  "$build/$target" -max_total_time="$seconds" -rss_limit_mb=1024 -timeout=10 -max_len=65536 \
    -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" "$root/fuzz/corpus/${target#fuzz_}" \
    2>&1 | tail -n 25
  status=${PIPESTATUS[0]}
  if [ "$status" -ne 0 ]; then
    echo "$target failed ($status); its input is in $findings/" >&2
    exit 1
  fi
done
