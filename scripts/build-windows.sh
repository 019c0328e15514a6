#!/bin/sh
# Cross-builds Scrivel and Packwell for 64-bit Windows on Debian 12.
#   sh scripts/build-windows.sh           the libraries (once per machine), the
#                                         four programs and the tests in
#                                         build-win/, and the zip
#   sh scripts/build-windows.sh --deps    only the libraries
#   sh scripts/build-windows.sh --installer  also an NSIS installer
#   sh scripts/build-windows.sh --no-gui     the twins and the engine tests
#                                         only: no Qt, no desktop programs
#
# The Windows builds of zlib, libpng, GoogleTest and Qt are made from Debian's
# packages and source packages into a cache folder outside the checkout, one
# folder per set of versions, so they are built once per machine:
# $TOOLS_WIN_CACHE, or /var/cache/scrivel-packwell-win (root) or
# ~/.cache/scrivel-packwell-win. Each stage prints how long it took.
set -e
cd "$(dirname "$0")/.."
ROOT=$(pwd)
DEPS_ONLY=0
INSTALLER=0
GUI=1
for arg in "$@"; do
  case "$arg" in
    --deps) DEPS_ONLY=1 ;;
    --installer) INSTALLER=1 ;;
    --no-gui) GUI=0 ;;
    *) echo "usage: sh scripts/build-windows.sh [--deps] [--installer] [--no-gui]" >&2; exit 2 ;;
  esac
done
JOBS=${JOBS:-$(nproc 2>/dev/null || echo 2)}
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO=sudo

stage_start() { STAGE_NAME=$1; STAGE_T0=$(date +%s); echo "== $1"; }
stage_end() { echo "== $STAGE_NAME: $(( $(date +%s) - STAGE_T0 )) s"; }

# --- Debian packages --------------------------------------------------------
PACKAGES="cmake ninja-build g++-mingw-w64-x86-64-posix mingw-w64-tools \
libz-mingw-w64-dev qt6-base-dev qt6-base-dev-tools libcli11-dev googletest \
dpkg-dev zip wine wine64 xvfb xauth xdotool imagemagick python3"
[ "$INSTALLER" = 1 ] && PACKAGES="$PACKAGES nsis"
stage_start "Debian packages"
sh scripts/install-missing.sh $PACKAGES
stage_end

# Source packages need deb-src lines: the same mirrors as the machine's own
# deb lines, read from its apt configuration.
ensure_deb_src() {
  apt-cache showsrc qt6-base 2>/dev/null | grep -q '^Package:' && return 0
  list=/etc/apt/sources.list.d/scrivel-packwell-src.sources
  tmp=$(mktemp)
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && [ "$f" != "$list" ] || continue
    sed -e '/^#/d' -e 's/^Types:.*\bdeb\b.*/Types: deb-src/' "$f" >>"$tmp"
    echo >>"$tmp"
  done
  if [ -f /etc/apt/sources.list ]; then
    grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' \
      >/etc/apt/sources.list.d/scrivel-packwell-src.list.tmp || true
    $SUDO mv /etc/apt/sources.list.d/scrivel-packwell-src.list.tmp \
      /etc/apt/sources.list.d/scrivel-packwell-src.list
  fi
  $SUDO cp "$tmp" "$list"
  rm -f "$tmp"
  $SUDO apt-get update -qq
}

# Downloads a source package into the current folder: the installed
# library's version first, then every other version the mirrors list (a
# security update's files are not always on the mirror).
fetch_source() {
  pkg=$1 want=$2
  versions="$want $(apt-cache showsrc "$pkg" | sed -n 's/^Version: //p')"
  for v in $versions; do
    if apt-get source -qq --download-only "$pkg=$v" >/dev/null 2>&1; then
      dpkg-source -x --no-check "${pkg}_$(echo "$v" | sed 's/^[0-9]*://').dsc" src >/dev/null
      return 0
    fi
  done
  echo "build-windows: no source of $pkg could be downloaded" >&2
  exit 1
}

version_of() { dpkg-query -W -f='${source:Version}' "$1"; }
QT_VERSION=$(version_of qt6-base-dev)
PNG_VERSION=$(version_of libpng-dev 2>/dev/null || echo none)
GTEST_VERSION=$(version_of googletest)
ZLIB_VERSION=$(version_of libz-mingw-w64-dev)
GCC_VERSION=$(version_of g++-mingw-w64-x86-64-posix)
KEY=$(echo "gcc-$GCC_VERSION-qt-$QT_VERSION-png-$PNG_VERSION-gtest-$GTEST_VERSION-zlib-$ZLIB_VERSION" \
  | tr ':~+' '___')
if [ -n "${TOOLS_WIN_CACHE:-}" ]; then CACHE=$TOOLS_WIN_CACHE
elif [ "$(id -u)" -eq 0 ]; then CACHE=/var/cache/scrivel-packwell-win
else CACHE=$HOME/.cache/scrivel-packwell-win
fi
PREFIX=$CACHE/$KEY
WORK=$CACHE/work-$KEY
TOOLCHAIN=$ROOT/cmake/MinGW-w64.cmake
export TOOLS_WIN_PREFIX=$PREFIX
mkdir -p "$PREFIX" "$WORK"
echo "Windows libraries: $PREFIX"

cross_cmake() {
  cmake -G Ninja -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" -DTOOLS_WIN_PREFIX="$PREFIX" \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_BUILD_TYPE=Release "$@"
}

# zlib: Debian's MinGW package, linked statically (nothing to build).

# CLI11: headers only. Its headers and config are copied into the prefix, as
# the cross compiler must not see /usr/include.
if [ ! -f "$PREFIX/.cli11" ]; then
  mkdir -p "$PREFIX/include" "$PREFIX/share/cmake"
  cp -r /usr/include/CLI "$PREFIX/include/"
  cp -r /usr/share/cmake/CLI11 "$PREFIX/share/cmake/"
  touch "$PREFIX/.cli11"
fi

if [ ! -f "$PREFIX/.gtest" ]; then
  stage_start "GoogleTest $GTEST_VERSION"
  rm -rf "$WORK/gtest"
  cross_cmake -S /usr/src/googletest -B "$WORK/gtest" -DBUILD_SHARED_LIBS=OFF >/dev/null
  nice cmake --build "$WORK/gtest" -j "$JOBS" >/dev/null
  cmake --install "$WORK/gtest" >/dev/null
  rm -rf "$WORK/gtest"
  touch "$PREFIX/.gtest"
  stage_end
fi

if [ ! -f "$PREFIX/.png" ]; then
  stage_start "libpng $PNG_VERSION"
  ensure_deb_src
  rm -rf "$WORK/png" && mkdir -p "$WORK/png" && cd "$WORK/png"
  fetch_source libpng1.6 "$PNG_VERSION"
  cross_cmake -S src -B build -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DPNG_BUILD_ZLIB=OFF -DSKIP_INSTALL_PROGRAMS=ON >/dev/null
  nice cmake --build build -j "$JOBS" >/dev/null
  cmake --install build >/dev/null
  cp src/LICENSE "$PREFIX/LICENSE.libpng.txt"
  cd "$ROOT" && rm -rf "$WORK/png"
  touch "$PREFIX/.png"
  stage_end
fi

if [ "$GUI" = 1 ] && [ ! -f "$PREFIX/.qt" ]; then
  stage_start "Qt $QT_VERSION for MinGW (about 30 CPU-minutes)"
  # An interrupted build goes on where it stopped.
  if [ ! -f "$WORK/qt/src/CMakeLists.txt" ]; then
    ensure_deb_src
    rm -rf "$WORK/qt" && mkdir -p "$WORK/qt" && cd "$WORK/qt"
    fetch_source qt6-base "$QT_VERSION"
  fi
  cd "$WORK/qt"
  # Debian's host Qt runs moc, rcc and uic. Only what the programs and tests
  # use is built (Windows draws the text: no FreeType or HarfBuzz; no
  # Direct2D plugin and so no DirectWrite font database, which the default
  # GDI one stands in for; no OpenGL: the Windows plugin then needs dynamicgl off
  # too); Debian's source lacks the tablet library.
  cross_cmake -S src -B build -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DQT_QMAKE_TARGET_MKSPEC=win32-g++ \
    -DBUILD_SHARED_LIBS=ON -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
    -DFEATURE_tabletevent=OFF -DFEATURE_sql=OFF -DFEATURE_network=OFF \
    -DFEATURE_dbus=OFF -DFEATURE_opengl=OFF -DFEATURE_dynamicgl=OFF -DFEATURE_printsupport=OFF \
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_testlib=ON \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
    -DFEATURE_jpeg=OFF -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF \
    -DFEATURE_system_pcre2=OFF -DFEATURE_system_doubleconversion=OFF \
    -DFEATURE_zstd=OFF -DFEATURE_harfbuzz=OFF -DFEATURE_freetype=OFF \
    -DFEATURE_direct2d=OFF -DFEATURE_directwrite3=OFF -DFEATURE_accessibility=OFF >configure.log 2>&1 \
    || { tail -40 configure.log >&2; exit 1; }
  nice cmake --build build -j "$JOBS" >build.log 2>&1 || { tail -40 build.log >&2; exit 1; }
  cmake --install build >/dev/null
  # Qt's licences and those of the libraries built into its DLLs.
  rm -rf "$PREFIX/qt-licences" && cp -r src/LICENSES "$PREFIX/qt-licences"
  cd "$ROOT" && rm -rf "$WORK/qt"
  touch "$PREFIX/.qt"
  stage_end
fi

[ "$DEPS_ONLY" = 1 ] && exit 0

# --- The project --------------------------------------------------------------
# The build runs the demo maker and the twin through Wine (the demo's ROM and
# font sheets), so the compiler's runtime DLLs go beside the programs first.
BIN=build-win/bin
mkdir -p "$BIN"
GCC_DLLS=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
cp "$GCC_DLLS/libgcc_s_seh-1.dll" "$GCC_DLLS/libstdc++-6.dll" /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll "$BIN/"
export WINEPREFIX="$CACHE/wine" WINEARCH=win64 WINEDEBUG=-all \
  WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  stage_start "Wine prefix"
  wineboot -i >/dev/null 2>&1
  stage_end
fi

stage_start "project build (build-win/)"
GUI_FLAG=ON
[ "$GUI" = 1 ] || GUI_FLAG=OFF
cmake -S . -B build-win -G Ninja -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" -DTOOLS_WIN_PREFIX="$PREFIX" \
  -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_BUILD_TYPE=Release -DTOOLS_BUILD_GUI=$GUI_FLAG \
  -DTOOLS_BUILD_BENCHMARKS=OFF -DTOOLS_WITH_GETTEXTPO=OFF -DTOOLS_WITH_HUNSPELL=OFF \
  -DCMAKE_CROSSCOMPILING_EMULATOR=wine >/dev/null
wineserver -p 60 2>/dev/null || true
# Wine's own services start with its first program: here, not inside a build
# step, whose output they would hold open (the build would wait on them).
wine cmd /c exit </dev/null >/dev/null 2>&1 || true
nice cmake --build build-win -j "$JOBS"
stage_end

# Qt's DLLs and its Windows platform plugin beside the programs (there is no
# windeployqt here). The window tests run on that plugin too, under Wine and
# Xvfb: Qt's offscreen plugin needs FreeType, which Debian's Qt source does
# not bundle.
if [ "$GUI" = 1 ]; then
  for dll in Qt6Core Qt6Gui Qt6Widgets Qt6Test; do cp "$PREFIX/bin/$dll.dll" "$BIN/"; done
  mkdir -p "$BIN/platforms" "$BIN/styles"
  cp "$PREFIX/plugins/platforms/qwindows.dll" "$BIN/platforms/"
  if [ -f "$PREFIX/plugins/styles/qwindowsvistastyle.dll" ]; then
    cp "$PREFIX/plugins/styles/qwindowsvistastyle.dll" "$BIN/styles/"
  fi
fi

# --- The zip ------------------------------------------------------------------
stage_start "zip"
VERSION=$(sed -n 's/^project(TranslationTools VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
NAME=scrivel-packwell-$VERSION-win64
STAGE=build-win/$NAME
rm -rf "$STAGE" "build-win/$NAME.zip"
mkdir -p "$STAGE/platforms" "$STAGE/styles" "$STAGE/demo" "$STAGE/licences"
for f in scrivel-cli.exe packwell-cli.exe libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll; do
  cp "$BIN/$f" "$STAGE/"
done
if [ "$GUI" = 1 ]; then
  for f in scrivel.exe packwell.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll; do cp "$BIN/$f" "$STAGE/"; done
  cp "$BIN/platforms/qwindows.dll" "$STAGE/platforms/"
  [ -f "$BIN/styles/qwindowsvistastyle.dll" ] && cp "$BIN/styles/qwindowsvistastyle.dll" "$STAGE/styles/"
else
  rmdir "$STAGE/platforms" "$STAGE/styles"
fi
x86_64-w64-mingw32-strip "$STAGE"/*.exe
cp build-win/demo/demo.sfc build-win/demo/demo-blocks.txt build-win/demo/demo.tbl \
  build-win/demo/gamefont.png build-win/demo/previewfont.png "$STAGE/demo/"
mkdir -p "$STAGE/demo/Dumps" && cp build-win/demo/Dumps/*.txt "$STAGE/demo/Dumps/"
cp packaging/windows/README.txt "$STAGE/README.txt"
cp packaging/debian/copyright "$STAGE/licences/scrivel-packwell.txt"
[ "$GUI" = 0 ] || cp -r "$PREFIX/qt-licences" "$STAGE/licences/Qt"
cp "$PREFIX/LICENSE.libpng.txt" "$STAGE/licences/libpng.txt"
cp /usr/share/doc/libz-mingw-w64-dev/copyright "$STAGE/licences/zlib.txt"
cp /usr/share/doc/libcli11-dev/copyright "$STAGE/licences/CLI11.txt"
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$STAGE/licences/gcc-runtime.txt"
cp /usr/share/doc/mingw-w64-common/copyright "$STAGE/licences/mingw-w64-runtime.txt" 2>/dev/null || true
# Windows users read text files with CR LF.
find "$STAGE" -name '*.txt' ! -path '*/demo/*' -exec sed -i 's/\r*$/\r/' {} +
(cd build-win && zip -qr -9 "$NAME.zip" "$NAME")
echo "build-win/$NAME.zip: $(stat -c %s "build-win/$NAME.zip") bytes"
stage_end

if [ "$INSTALLER" = 1 ]; then
  stage_start "installer"
  makensis -V2 -DVERSION="$VERSION" -DSOURCE="$ROOT/$STAGE" -DOUTFILE="$ROOT/build-win/$NAME-setup.exe" \
    packaging/windows/installer.nsi
  stage_end
fi
