#!/usr/bin/env bash
# tools/run.sh hands its arguments to the program, each whole: run in a copy of the tools beside
# the built program, with installing and building stubbed out.
# usage: run_script_check.sh SOURCE_DIR PROGRAM
set -euo pipefail
source_dir=$1 program=$(realpath "$2")
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

mkdir -p "$root/tools" "$root/build/src"
cp "$source_dir/tools/run.sh" "$root/tools/"
printf '#!/bin/sh\nexit 0\n' >"$root/tools/deps.sh"
cp "$root/tools/deps.sh" "$root/tools/build.sh"
chmod +x "$root/tools/"*.sh
ln -s "$program" "$root/build/src/dotwright"

# Without its arguments the program would start its window and wait: each run is bounded.
run() { DISPLAY=:0 QT_QPA_PLATFORM=offscreen timeout 20 "$root/tools/run.sh" "$@"; }

version=$(run --version) || fail "run.sh --version ended with status $?"
[[ $version == "Dotwright 2 version "* ]] && echo "ok: run.sh --version: $version" ||
  fail "run.sh --version printed '$version'"

status=0
refusal=$(run "--no such" 2>&1) || status=$?
if [ "$status" -eq 2 ] && [[ $refusal == *"unknown option '--no such'"* ]]; then
  echo "ok: run.sh handed '--no such' over whole, and the program refused it"
else
  fail "run.sh '--no such' ended with status $status: $refusal"
fi

[ "$failures" -eq 0 ]
