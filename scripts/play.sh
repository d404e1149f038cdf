#!/usr/bin/env bash
# Installs what is missing, builds the game, and starts it in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
# A window needs a display: say so before minutes of building (a play script runs headless).
if [[ " $* " != *" --script "* && -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${SDL_VIDEODRIVER:-}" ]]; then
  echo "No display found (neither DISPLAY nor WAYLAND_DISPLAY is set): the game opens a window and needs a" \
    "graphical desktop. Start it from a desktop session, or run a play script headless with --script FILE" \
    "(see the README)." >&2
  exit 2
fi
./scripts/setup.sh
# Only the game and what it needs at run time (the generated sounds come with the runtime).
BUILD_TARGETS=shopgame ./scripts/build.sh
exec ./build/game/shopgame "$@"
