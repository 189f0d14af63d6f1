#!/usr/bin/env bash
# The game in a real window under a virtual X server: the caption reads back as the game's name,
# and Escape held on the title ends the program with exit code 0.
set -u
game="$1"
dir=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
fail() { echo "window test: $*" >&2; exit 1; }

display=""
for n in $(seq 91 140); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || fail "no free X display"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY="$display"
for _ in $(seq 1 50); do
  [ -e "/tmp/.X11-unix/X${display#:}" ] && break
  sleep 0.1
done

"$game" --base "$dir" >"$dir/out.txt" 2>&1 &
game_pid=$!
# xdotool cannot match a Japanese name pattern, so the window is found by its class.
wid=$(timeout 30 xdotool search --sync --class hoshinagi 2>/dev/null | head -n 1)
[ -n "$wid" ] || { cat "$dir/out.txt" >&2; fail "no window appeared"; }
title=$(xdotool getwindowname "$wid")
[ "$title" = "ほしなぎ！" ] || fail "window title is '$title'"
xdotool windowactivate --sync "$wid" >/dev/null 2>&1 || xdotool windowfocus --sync "$wid" >/dev/null 2>&1

# The title sees Escape between frames, after the start-up fades: hold it until the game ends.
xdotool keydown Escape
for _ in $(seq 1 300); do
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.1
done
xdotool keyup Escape
if kill -0 "$game_pid" 2>/dev/null; then fail "Escape did not end the game"; fi
wait "$game_pid"
rc=$?
game_pid=""
[ "$rc" -eq 0 ] || { cat "$dir/out.txt" >&2; fail "exit code $rc"; }
echo "window test: title '$title', Escape ended the game with exit code 0"
