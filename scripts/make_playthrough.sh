#!/bin/bash
# Plays the walkthrough (tools/playthrough/walkthrough) from the title with the planner and
# writes the input file the test suite replays: run it after a change to the maps, the scripts
# or the game's rules, and commit the file it writes.
#
# usage: scripts/make_playthrough.sh [BUILD_DIR] [SEED]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
seed=${2:-1}
cmake --build "$build" --target playthrough game_assets game_texts game_maps >/dev/null
# A game directory of the built game with a save directory of its own, empty: as CI replays it.
game=$(mktemp -d)
trap 'rm -rf "$game"' EXIT
for sub in data sound text map; do ln -s "$build/game/$sub" "$game/$sub"; done
mkdir "$game/save"
out=tests/playthrough/playthrough.input
cd "$root"
# The recorded game is replaced only by one that plays the whole walkthrough.
if ! "$build/tools/playthrough" --game "$game" --walkthrough tools/playthrough/walkthrough \
    --out "$build/playthrough.input" --seed "$seed" 2>"$build/playthrough.log"; then
    tail -3 "$build/playthrough.log" >&2
    echo "the walkthrough was not played to its end; $out is unchanged (keys so far: $build/playthrough.input)" >&2
    exit 1
fi
cp "$build/playthrough.input" "$out"
echo "wrote $out (the planner's log: $build/playthrough.log)"
