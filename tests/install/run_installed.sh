#!/usr/bin/env bash
# Installs the built game into a fresh prefix and plays a script with it from a folder that has
# nothing to do with the build, as a packager or a player of a moved build would: through the link
# on the PATH, then with the whole prefix moved. Last, with the installed art taken away, the game
# must fail: it read its own copy, not the build tree's.
set -euo pipefail
build="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >"$work/install.txt" || {
  cat "$work/install.txt"
  echo "cmake --install failed" >&2
  exit 1
}

mkdir "$work/elsewhere"
cat >"$work/elsewhere/play.txt" <<'SCRIPT'
seed 7
wait 3500
tap PrivacyOneTimePrompt:ok_btn
wait 8500
tap TitleScreen:play_btn
wait 2000
expect-log [TRACE]: Init LevelScreen
SCRIPT

# Runs the game at $1 on the script in the unrelated folder, on a fresh store; prints its output.
play() {
  local store
  store=$(mktemp -d "$work/store.XXXX")
  (cd "$work/elsewhere" && "$1" --script play.txt --store-dir "$store" >out.txt 2>&1)
}

check() {
  local what="$1" game="$2" status=0
  play "$game" || status=$?
  cat "$work/elsewhere/out.txt"
  if [ "$status" -ne 0 ]; then
    echo "$what: the installed game exits with $status" >&2
    exit 1
  fi
  if grep -q '^\[SCRIPT\]: warning' "$work/elsewhere/out.txt"; then
    echo "$what: a tap missed what it aimed at" >&2
    exit 1
  fi
}

check "through the link on the PATH" "$work/prefix/bin/shopgame"

mv "$work/prefix" "$work/moved"
check "moved" "$work/moved/bin/shopgame"

rm -rf "$work/moved/lib/shopgame/assets/library"
status=0
play "$work/moved/bin/shopgame" || status=$?
if [ "$status" -eq 0 ] || [ "$status" -gt 2 ]; then
  cat "$work/elsewhere/out.txt"
  echo "without its installed art the game should fail cleanly (1 or 2), not exit with $status" >&2
  exit 1
fi
echo "installed game plays from $work/elsewhere; without its installed art it stops with $status"
