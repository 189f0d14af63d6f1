#!/bin/bash
# A long run of demo play, headless and paced as a player sees it: the game's resident memory must
# stay flat once the first stretch (warm-up: pictures, sounds, text and rotation caches) is over,
# and the run must end cleanly, which in a sanitized build includes LeakSanitizer's check at exit.
#
# usage: soak.sh BINARY GAME_DIR SECONDS WARMUP_SECONDS [LOG]
#   GAME_DIR holds the built data, sound, text and map directories.
#   SOAK_RSS_TOLERANCE_KB: the growth allowed after the warm-up (default 4096: the demo chain
#   reaches its fourth map, with its own sheets, backdrop and music, only after about two minutes,
#   and the game's resident memory grows by some 2.3 MB between the first minute and then).
#   SOAK_CHECK_RSS=0: report the memory but do not judge it (a sanitized build, whose own
#   bookkeeping grows as the run goes on; it is there for the leak check).
set -u
binary=$1
game=$2
seconds=$3
warmup=$4
log=${5:-/dev/stdout}
tolerance=${SOAK_RSS_TOLERANCE_KB:-4096}
readonly kFramesPerSecond=60 kSampleSeconds=5 kSlack=2

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
for d in data sound text map; do ln -s "$game/$d" "$dir/$d"; done
mkdir "$dir/save"
# Demo play starts from the developer's start file (code page 932) on the first demo map.
printf '[DebugUse]\r\ndebug.iniを使用するか=1\r\nDEMOプレイするか=1\r\n[MapData]\r\nマップファイル=Demo1_01\r\nX座標=3\r\nY座標=11\r\n[PlayerData]\r\nライフポイント=128\r\nマジックポイント=128\r\nノーマルショットLV=1\r\n' |
    iconv -f UTF-8 -t CP932 > "$dir/debug.ini"

# In a sanitized build: the leak check at exit, and a small quarantine, so that memory freed by
# the libraries (the music decoder's buffers) is reused as it is in a plain build instead of
# piling up and hiding what the game itself holds.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}:quarantine_size_mb=1
# The run is timed by the clock, not by frames: a loaded machine falls behind the frame pace. At
# the end the game is asked to quit (SIGTERM, as closing its window) and must leave cleanly; the
# frame limit only stops a game that no longer hears it.
"$binary" --headless --base "$dir" --seed 1 --frames $((seconds * kFramesPerSecond * kSlack)) > "$dir/output.txt" 2>&1 &
pid=$!

rss() { awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null; }
start=$(date +%s)
warm=""
most=0
last=0
echo "seconds rss_kb" > "$log"
while kill -0 "$pid" 2>/dev/null; do
    sleep "$kSampleSeconds"
    now=$(( $(date +%s) - start ))
    value=$(rss)
    [ -z "$value" ] && break
    echo "$now $value" >> "$log"
    last=$value
    if [ "$now" -ge "$warmup" ]; then
        [ -z "$warm" ] && warm=$value
        [ "$value" -gt "$most" ] && most=$value
    fi
    if [ "$now" -ge "$seconds" ]; then
        kill -TERM "$pid" 2>/dev/null
        break
    fi
done
wait "$pid"
status=$?
elapsed=$(( $(date +%s) - start ))

echo "soak: $elapsed s, exit $status; RSS after the warm-up ${warm:-?} kB, highest after it $most kB, last $last kB"
if [ "$status" -ne 0 ] || grep -q -E 'LeakSanitizer|ERROR: AddressSanitizer|runtime error' "$dir/output.txt"; then
    echo "soak: the run did not end cleanly:" >&2
    tail -n 40 "$dir/output.txt" >&2
    exit 1
fi
if [ -z "$warm" ]; then
    echo "soak: the run ended before the warm-up was over" >&2
    exit 1
fi
if [ "${SOAK_CHECK_RSS:-1}" != 0 ] && [ $((most - warm)) -gt "$tolerance" ]; then
    echo "soak: resident memory grew by $((most - warm)) kB after the warm-up (allowed $tolerance kB)" >&2
    exit 1
fi
