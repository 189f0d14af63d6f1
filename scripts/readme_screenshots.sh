#!/bin/bash
# Makes the README's pictures with the headless harness: each one is a short run from a start
# file and a recorded input file (docs/screenshots/NAME.input), photographed at a fixed frame,
# so the pictures follow the art and the maps whenever this is run again (`make screenshots`).
set -euo pipefail

game_dir=$(realpath "$1")     # the built game directory (build/game)
input_dir=$(realpath "$2")    # where the input files live (docs/screenshots)
out_dir=$(realpath "${3:-$2}")   # where the PNGs go; the input files' directory unless given
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# NAME FRAME MAP COLUMN ROW EXTRA-PLAYER-KEYS: MAP "-" starts on the title, as a player does.
shots=(
    "title 330 - 0 0 -"
    "fight 112 Stone_03 16 11 ワイドショットLV=2"
    "boss 200 Stone_16 46 10 ライフポイント=400|ディフェンスLV=3|レーザーショットLV=3"
    "status 170 Home_01 15 11 ライフポイント=240|ジャンプLV=1|ワイドショットLV=2|シールドLV=1|所持コイン数=420|所持鍵数=3"
)

start_file() {   # MAP COLUMN ROW EXTRA
    local extra=""
    [ "$4" != "-" ] && extra=$(printf '%s\r\n' ${4//|/ })
    printf '[DebugUse]\r\ndebug.iniを使用するか=1\r\n[MapData]\r\nマップファイル=%s\r\nX座標=%s\r\nY座標=%s\r\n' "$1" "$2" "$3"
    printf '[PlayerData]\r\n%s\r\n' "$extra"
    [[ "$4" == *ライフポイント=* ]] || printf 'ライフポイント=160\r\n'
    printf 'マジックポイント=128\r\nノーマルショットLV=1\r\n'
}

for shot in "${shots[@]}"; do
    read -r name frame map column row extra <<<"$shot"
    base="$work/$name"
    mkdir -p "$base/save"
    for sub in data sound text map; do ln -s "$game_dir/$sub" "$base/$sub"; done
    if [ "$map" != "-" ]; then
        start_file "$map" "$column" "$row" "$extra" | iconv -f UTF-8 -t CP932 >"$base/debug.ini"
    fi
    "$game_dir/hoshinagi" --headless --fast --base "$base" --seed 1 --input "$input_dir/$name.input" \
        --frames "$frame" --screenshot "$frame:$out_dir/$name.png"
    [ -s "$out_dir/$name.png" ] || { echo "no picture for $name" >&2; exit 1; }
    echo "$out_dir/$name.png (frame $frame)"
done
