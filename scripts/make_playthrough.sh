#!/bin/bash
# Plays the walkthrough (tools/playthrough/walkthrough) from the title with the planner and
# writes the input file the test suite replays: run it after a change to the maps, the scripts
# or the game's rules, and commit the file it writes.
#
# The bot is a fair player, not a perfect one: now and then a crowd of enemies gets the better of
# it. So the walkthrough is played a file (a stretch of the world) at a time, each stretch going
# on from the keys of the ones before it; a stretch the bot does not get through is played again
# after a short wait at its start, which meets the enemies at other moments. The keys of the
# stretches that got through make one recorded game from the title on.
#
# usage: scripts/make_playthrough.sh [BUILD_DIR] [SEED]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
seed=${2:-1}
tries=8          # plays of a stretch before giving up
wait_step=37     # frames of waiting added at a stretch's start for each try after the first
cmake --build "$build" --target playthrough game_assets game_texts game_maps >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
log="$build/playthrough.log"
: >"$log"
# The keys up to the end of each stretch stay here: a draft stretch goes on from them with the
# planner's --resume and --from.
kept="$build/playthrough-stretches"
rm -rf "$kept"
mkdir -p "$kept"
out="$root/tests/playthrough/playthrough.input"
mapfile -t files < <(find "$root/tools/playthrough/walkthrough" -maxdepth 1 -name '*.txt' | sort)

# A game directory of the built game with a save directory of its own, empty: as CI replays it.
fresh_game() {
    rm -rf "$work/game"
    mkdir -p "$work/game/save"
    for sub in data sound text map; do ln -s "$build/game/$sub" "$work/game/$sub"; done
}

# The walkthrough up to stretch $1, which waits $2 frames first and ends the run.
stage_walkthrough() {
    local last=$1 wait=$2 i name
    rm -rf "$work/walkthrough"
    mkdir "$work/walkthrough"
    for ((i = 0; i <= last; i++)); do
        name=$(basename "${files[$i]}")
        grep -v '^end$' "${files[$i]}" >"$work/walkthrough/$name"
    done
    name=$(basename "${files[$last]}")
    if ((wait > 0)); then
        # After the title's own presses when the stretch starts the game.
        if grep -q '^start$' "$work/walkthrough/$name"; then
            awk -v wait="$wait" '{ print } /^start$/ && !done { print "wait " wait; done = 1 }' \
                "$work/walkthrough/$name" >"$work/staged.txt"
        else
            { echo "wait $wait"; cat "$work/walkthrough/$name"; } >"$work/staged.txt"
        fi
        mv "$work/staged.txt" "$work/walkthrough/$name"
    fi
    echo end >>"$work/walkthrough/$name"
}

prefix=""
for i in "${!files[@]}"; do
    name=$(basename "${files[$i]}")
    done_stretch=0
    for ((try = 0; try < tries; try++)); do
        stage_walkthrough "$i" $((try * wait_step))
        fresh_game
        args=(--game "$work/game" --walkthrough "$work/walkthrough" --out "$work/try.input" --seed "$seed")
        [ -n "$prefix" ] && args+=(--resume "$prefix" --from "$name")
        echo "== $name, try $((try + 1))" >>"$log"
        if "$build/tools/playthrough" "${args[@]}" >>"$log" 2>&1; then
            mv "$work/try.input" "$kept/$name.input"
            prefix="$kept/$name.input"
            done_stretch=1
            echo "$name: played through on try $((try + 1))"
            break
        fi
    done
    if ((done_stretch == 0)); then
        tail -3 "$log" >&2
        echo "$name was not played through in $tries tries; $out is unchanged (the planner's log: $log)" >&2
        exit 1
    fi
done
sed '2s|from .*: a new game|from tools/playthrough/walkthrough: a new game|' "$prefix" >"$out"
echo "wrote $out (the planner's log: $log)"
