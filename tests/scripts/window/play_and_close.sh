#!/bin/bash
# Run inside an X server (tests/support/virtual_display): starts `wordpic --window`, presses the window's close button
# and checks that the game ends by itself, cleanly, within three seconds.
# Usage: play_and_close.sh BINARY RES DOCS [VAR=VALUE...]  (the variables go to the game alone)
set -u
here="$(dirname "$0")"
env "${@:4}" SDL_VIDEODRIVER=x11 "$1" --window --res "$2" --docs "$3" &
game=$!
if ! python3 "$here/close_window.py"; then kill "$game"; exit 1; fi
for _ in $(seq 1 30); do
  kill -0 "$game" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$game" 2>/dev/null; then
  echo "the game was still running after its window was closed"
  kill "$game"
  exit 1
fi
wait "$game"
code=$?
echo "game exit code $code"
exit "$code"
