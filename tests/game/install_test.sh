#!/usr/bin/env bash
# The installed game: `cmake --install` into a scratch prefix (and again through DESTDIR) lays out
# bin, share/hoshinagi, the desktop entry, the metainfo and the icons; the game run from there
# reads its data from share/hoshinagi and keeps config.ini in the player's data directory, taken
# from XDG_DATA_HOME, or from HOME when that variable is empty. Nothing under the prefix changes.
set -u
build="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "install test: $*" >&2; exit 1; }

prefix="$dir/prefix"
cmake --install "$build" --prefix "$prefix" >"$dir/install.txt" 2>&1 || { cat "$dir/install.txt"; fail "cmake --install failed"; }

share="$prefix/share"
for path in bin/hoshinagi share/hoshinagi/data/circle_logo.png share/hoshinagi/save/config.ini \
            share/applications/io.github.hoshinagi.Hoshinagi.desktop share/metainfo/io.github.hoshinagi.Hoshinagi.metainfo.xml \
            share/icons/hicolor/48x48/apps/hoshinagi.png share/icons/hicolor/256x256/apps/hoshinagi.png; do
  [ -e "$prefix/$path" ] || fail "$path is not installed"
done
for sub in data sound map text; do
  [ -d "$share/hoshinagi/$sub" ] || fail "share/hoshinagi/$sub is not installed"
done
[ -e "$prefix/bin/data" ] && fail "data was installed beside the executable"
[ -e "$share/hoshinagi/save/SaveData01.sav" ] && fail "a save file was installed"

snapshot() { (cd "$prefix" && find . -printf '%p %s %T@\n' | sort); }
before=$(snapshot)

# One short headless run with the given environment; the game must end cleanly.
run() {
  env "$@" "$prefix/bin/hoshinagi" --headless --fast --frames 20 >"$dir/run.txt" 2>&1 || { cat "$dir/run.txt"; fail "the installed game failed ($*)"; }
}

# XDG_DATA_HOME set: the directory is made and the template copied on the first run.
run XDG_DATA_HOME="$dir/xdg" HOME="$dir/home-unused"
cmp -s "$dir/xdg/hoshinagi/config.ini" "$share/hoshinagi/save/config.ini" || fail "config.ini was not copied into \$XDG_DATA_HOME/hoshinagi"
[ -e "$dir/home-unused" ] && fail "HOME was used although XDG_DATA_HOME is set"

# The player's own settings are kept on later runs.
printf '[Config]\r\nBGM=1\r\n' >"$dir/xdg/hoshinagi/config.ini"
run XDG_DATA_HOME="$dir/xdg" HOME="$dir/home-unused"
[ "$(cat "$dir/xdg/hoshinagi/config.ini")" = "$(printf '[Config]\r\nBGM=1\r')" ] || fail "a later run replaced the player's config.ini"

# Empty or relative XDG_DATA_HOME: ~/.local/share/hoshinagi, never a directory named by the empty string.
for value in "" "relative/data"; do
  home="$dir/home-${#value}"
  (cd "$dir" && run XDG_DATA_HOME="$value" HOME="$home")
  [ -f "$home/.local/share/hoshinagi/config.ini" ] || fail "XDG_DATA_HOME='$value': no config.ini under HOME/.local/share/hoshinagi"
  [ -e "$dir/hoshinagi" ] && fail "XDG_DATA_HOME='$value': a directory was made relative to the working directory"
  [ -e "$dir/relative" ] && fail "XDG_DATA_HOME='$value': the relative value was used"
done

[ "$before" = "$(snapshot)" ] || { diff <(echo "$before") <(snapshot) >&2; fail "the runs wrote under the prefix"; }

# DESTDIR: the same tree staged under another root, the prefix kept inside it.
DESTDIR="$dir/stage" cmake --install "$build" --prefix /opt/hoshinagi >"$dir/install.txt" 2>&1 || fail "cmake --install with DESTDIR failed"
[ -x "$dir/stage/opt/hoshinagi/bin/hoshinagi" ] || fail "DESTDIR was not honoured"
[ -f "$dir/stage/opt/hoshinagi/share/hoshinagi/save/config.ini" ] || fail "DESTDIR: the template is missing"

# The desktop files pass the freedesktop checkers when they are here.
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$share/applications/io.github.hoshinagi.Hoshinagi.desktop" || fail "desktop-file-validate"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$share/metainfo/io.github.hoshinagi.Hoshinagi.metainfo.xml" >"$dir/as.txt" 2>&1 || { cat "$dir/as.txt"; fail "appstreamcli validate"; }
fi
echo "install test: ok"
