#!/usr/bin/env bash
# Builds the fuzz targets with clang into build-fuzz/ and runs each for SECONDS (default 20) on a
# copy of its committed seed corpus. Exits non-zero at the first target that finds a fault; the
# input that caused it is left in build-fuzz/findings/.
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
mkdir -p build-fuzz/findings build-fuzz/logs
for t in "${targets[@]}"; do
  name="${t%_fuzz}"
  work="build-fuzz/corpus/$name"
  mkdir -p "$work"
  cp -n fuzz/corpus/"$name"/* "$work"/ 2>/dev/null || true
  echo "== $t: ${seconds}s"
  # The fuzzer's status, not the filter's: under pipefail a failed pipeline would run "|| true" and
  # PIPESTATUS would then be true's.
  status=0
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "build-fuzz/fuzz/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -artifact_prefix="build-fuzz/findings/$name-" -print_final_stats=1 "$work" >"build-fuzz/logs/$name.log" 2>&1 ||
    status=$?
  grep -E "^(==|INFO: seed|#[0-9]+ +DONE|stat::number_of_executed_units|stat::peak_rss|SUMMARY|ERROR)" \
    "build-fuzz/logs/$name.log" || true
  test "$status" -eq 0
done
