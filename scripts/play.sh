#!/usr/bin/env bash
# Sets up, builds the release game and plays it. With no display (or with --headless)
# the game runs headless with its scripted player. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target sidebrawl
args=("$@")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [[ " ${args[*]-} " != *" --headless "* ]]; then
  echo "play: no display found, running headless with the scripted player"
  args=(--headless "${args[@]}")
  if [ ${#args[@]} -eq 1 ]; then args+=(--autoplay --levels 3); fi
fi
exec ./build/release/sidebrawl "${args[@]}"
