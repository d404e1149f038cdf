#!/usr/bin/env bash
# Runs the README's example play script as a new user would copy it: in an empty folder, on a fresh
# store. Fails when the game fails or a tap misses what it aims at.
set -euo pipefail
readme="$1"
game="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The indented block after the line "Example:".
awk '/^Example:$/ {on = 1; next}
     on && /^    / {sub(/^    /, ""); print; seen = 1; next}
     on && seen && /^[^ ]/ {exit}' "$readme" >"$work/play.txt"
if [ ! -s "$work/play.txt" ]; then
  echo "no example script found in $readme" >&2
  exit 1
fi
cd "$work"
status=0
"$game" --script play.txt --store-dir "$work/store" >out.txt 2>&1 || status=$?
cat out.txt
if [ "$status" -ne 0 ]; then
  echo "the README's example exits with $status" >&2
  exit 1
fi
if grep -q '^\[SCRIPT\]: warning' out.txt; then
  echo "the README's example taps something that does not take the tap" >&2
  exit 1
fi
