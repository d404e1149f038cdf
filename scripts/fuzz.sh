#!/usr/bin/env bash
# Builds the fuzz targets with clang into build-fuzz/ and runs each for SECONDS (default 20) on a
# copy of its committed seed corpus. Every target runs; a target that finds a fault is named with
# the input that caused it (left in build-fuzz/findings/) and its stack trace, and the script then
# exits 1. Each target's whole output is kept in build-fuzz/logs/TARGET.log.
#   ./scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh fuzz
seconds="${1:-20}"
shift || true
CC=clang-14 CXX=clang++-14 BUILD_DIR=build-fuzz BUILD_TARGETS="$(cd fuzz && ls ./*_fuzz.cpp | sed 's|^\./||; s|\.cpp$||' | tr '\n' ' ')" \
  ./scripts/build.sh -DSHOP_FUZZ=ON -DSHOP_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in fuzz/*_fuzz.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi
# Without the symbolizer a sanitizer's trace is bare addresses.
symbolizer="$(command -v llvm-symbolizer-14 || command -v llvm-symbolizer || true)"
if [ -z "$symbolizer" ]; then
  echo "fuzz.sh: llvm-symbolizer is missing (package llvm-14): traces will have no names" >&2
fi
mkdir -p build-fuzz/findings build-fuzz/logs
failed=()
for t in "${targets[@]}"; do
  name="${t%_fuzz}"
  work="build-fuzz/corpus/$name"
  log="build-fuzz/logs/$t.log"
  mkdir -p "$work"
  cp -n fuzz/corpus/"$name"/* "$work"/ 2>/dev/null || true
  echo "== $t: ${seconds}s"
  status=0
  ASAN_SYMBOLIZER_PATH="$symbolizer" ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:symbolize=1 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:symbolize=1 \
    "build-fuzz/fuzz/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -artifact_prefix="build-fuzz/findings/$name-" -print_final_stats=1 "$work" >"$log" 2>&1 || status=$?
  grep -E "^(INFO: seed|#[0-9]+ +DONE|stat::number_of_executed_units|stat::peak_rss)" "$log" || true
  if [ "$status" -ne 0 ]; then
    input="$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$log" | tail -n 1)"
    echo "FUZZ FAULT: $t exited with $status; input: ${input:-none written (see $log)}"
    # The fault and its trace: from the first sanitizer or libFuzzer error line to its summary.
    sed -n '/ERROR\|runtime error/,/^SUMMARY/p' "$log" | head -n 150
    echo "full output: $log"
    failed+=("$t${input:+ ($input)}")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz.sh: ${#failed[@]} target(s) found a fault:" >&2
  printf '  %s\n' "${failed[@]}" >&2
  exit 1
fi
echo "fuzz.sh: ${#targets[@]} target(s), no fault"
