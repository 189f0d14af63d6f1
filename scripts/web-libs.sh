#!/usr/bin/env bash
# Builds the libraries of the WebAssembly build (SDL2, SDL2_image, SDL2_mixer, SDL2_ttf, freetype,
# pixman) static with Debian's Emscripten, from Debian's source packages, into a prefix kept
# outside the tree. The prefix is named after this script, the source versions and emcc's version,
# so it is built again only when one of them changes. Prints the prefix on stdout; the build's own
# output goes to a log in the prefix's parent.
#
# Emscripten's ports are not used: Debian ships its system libraries prebuilt and frozen, and
# nothing may be downloaded but Debian's own packages.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
cache_root=${HOSHINAGI_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/hoshinagi}
# emcc's JavaScript passes need Debian's acorn, which the machine's own node may not find.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

sources=(libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf freetype pixman)

versions=$(for s in "${sources[@]}"; do apt-cache showsrc "$s" | sed -n 's/^Version: //p' | sort -V | tail -1; done)
key=$( (cat "$0"; echo "$versions"; emcc --version | head -1) | sha256sum | cut -c1-12)
prefix=$cache_root/web-libs-$key
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

mkdir -p "$cache_root"
work=$(mktemp -d "$cache_root/build.XXXXXX")
log=$cache_root/web-libs-$key.log
trap 'rm -rf "$work"' EXIT
rm -rf "$prefix"
echo "web-libs: building the browser's libraries into $prefix (log: $log)" >&2
exec 3>&2 4>&1 >"$log" 2>&1

jobs=$(nproc)
cflags="-O2"

# Debian's upstream tarball of each package, unpacked; Debian's own patches are for Linux packaging.
unpack() {
  local name=$1
  (cd "$work" && apt-get source --download-only "$name" >&2 || true)
  local tarball
  tarball=$(ls "$work"/"$name"_*.orig.tar.* 2>/dev/null | grep -v '\.asc$' | grep -v -- '-ft2' | head -1)
  [ -n "$tarball" ] || { echo "web-libs: no source of $name" >&3; exit 1; }
  mkdir -p "$work/src/$name"
  tar -xf "$tarball" -C "$work/src/$name" --strip-components=1
  echo "$work/src/$name"
}

# Configure checks compile without linking: an Emscripten link runs node and takes seconds, and
# SDL2 alone makes some 150 checks. What a check then takes for present only needs declaring, and
# a function that is declared but missing would fail the game's own link, not pass unseen.
cmake_build() {
  local source=$1; shift
  emcmake cmake -S "$source" -B "$source/build-web" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_C_FLAGS="$cflags" -DCMAKE_TRY_COMPILE_TARGET_TYPE=STATIC_LIBRARY "$@"
  cmake --build "$source/build-web" -j "$jobs"
  cmake --install "$source/build-web"
}

step() { echo "web-libs: $1" >&3; }

# Two independent chains side by side: the configure steps are serial and leave a core idle.
step "SDL2, SDL2_image, SDL2_mixer; freetype, pixman (side by side)"
sdl_src=$(unpack libsdl2)
freetype_src=$(unpack freetype)
pixman_src=$(unpack pixman)
image_src=$(unpack libsdl2-image)
mixer_src=$(unpack libsdl2-mixer)
ttf_src=$(unpack libsdl2-ttf)

(
  cmake_build "$freetype_src" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  # No SIMD of the host kinds exists in WebAssembly; pixman's C paths are what the browser runs.
  cd "$pixman_src" && emconfigure ./configure --host=wasm32-unknown-emscripten --prefix="$prefix" \
    --disable-shared --enable-static --disable-openmp --disable-gtk --disable-libpng \
    --disable-mmx --disable-sse2 --disable-ssse3 --disable-vmx --disable-arm-simd --disable-neon \
    --disable-arm-iwmmxt --disable-mips-dspr2 --disable-loongson-mmi --disable-timers CFLAGS="$cflags" \
    && emmake make -C pixman -j "$jobs" && emmake make -C pixman install
) >"$work/fonts-pixels.log" 2>&1 &
side=$!

cmake_build "$sdl_src" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
cmake_build "$image_src" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_BMP=ON \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_GIF=OFF \
  -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF \
  -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
cmake_build "$mixer_src" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF \
  -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF \
  -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_CMD=OFF

side_status=0
wait $side || side_status=$?
cat "$work/fonts-pixels.log"
[ $side_status -eq 0 ] || { echo "web-libs: freetype or pixman failed (log: $log)" >&3; exit 1; }

step "SDL2_ttf"
cmake_build "$ttf_src" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF

touch "$prefix/.complete"
step "done"
echo "$prefix" >&4
