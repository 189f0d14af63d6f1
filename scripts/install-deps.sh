#!/usr/bin/env bash
# Installs the Debian packages the game, its tools and its tests need.
# `install-deps.sh web` adds what the WebAssembly build and its browser tests need: Debian's
# Emscripten, Chromium, fonttools for the font subset, and the source packages' index that
# scripts/web-libs.sh builds the libraries from.
# Idempotent: packages already present are skipped, and apt is not touched at all when nothing is missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config python3
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libpixman-1-dev libsimpleini-dev libmp3lame-dev lame zlib1g-dev
  fonts-ipafont-gothic
  libgtest-dev libbenchmark-dev
  xvfb xdotool xauth
)
web_packages=(emscripten binaryen node-acorn chromium python3-fonttools dpkg-dev)

want_web=0
if [ "${1:-}" = web ]; then
  want_web=1
  packages+=("${web_packages[@]}")
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi

# apt-get source needs the deb-src lines of the suites the machine already installs from.
source_list=/etc/apt/sources.list.d/hoshinagi-sources.sources
added_sources=0
if [ $want_web -eq 1 ] && [ ! -e "$source_list" ] && ! grep -rqs '^Types:.*deb-src\|^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d; then
  printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: bookworm bookworm-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    | "${as_root[@]}" tee "$source_list" >/dev/null
  added_sources=1
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ] && [ $added_sources -eq 0 ]; then
  exit 0
fi

export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
