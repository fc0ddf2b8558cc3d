#!/usr/bin/env bash
# The Windows build: vesk.exe, pellaro.exe, vesk-cli.exe and the test suites, cross-built with
# Debian's mingw-w64 into build-windows/, then the suites and the same-results comparison
# with the Linux build run under wine, and the download vesk-<version>-win64.zip is made and
# checked by starting each program from it, unpacked alone, under a fresh wine prefix.
#   windows.sh [BUILD_DIR]     (default: build-windows beside the sources)
#   VESK_WINDOWS_QT=0 windows.sh   vesk-cli.exe and the suites without Qt only
# Third-party sources come from Debian at build time and stay in the build folder: libspng
# and libdeflate from their Debian source packages (fetched with a source list of the build
# folder's own, the system's apt settings untouched), zlib from libz-mingw-w64-dev, GoogleTest
# from the googletest package. Qt for Windows is built from Debian's qt6-base source once and
# kept in a cache outside the clone (scripts/windows-qt.sh). Wine keeps its prefix in the
# build folder too.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# windows_build_folders, debian_source and qt_for_windows.
source "$root/scripts/windows-qt.sh"
windows_build_folders "${1:-}"
jobs="${VESK_WINDOWS_JOBS:-1}"
with_qt="${VESK_WINDOWS_QT:-1}"

bash "$root/scripts/setup.sh" --cli g++-mingw-w64-x86-64-posix libz-mingw-w64-dev wine64 wine googletest dpkg-dev \
  python3-pil qt6-base-dev qt6-base-dev-tools qt6-translations-l10n fonts-noto-cjk fonts-wine xvfb xauth x11-utils

triple=x86_64-w64-mingw32
cc="$triple-gcc-posix"
ar="$triple-gcc-ar-posix"
mkdir -p "$deps/lib/pkgconfig" "$deps/include" "$deps/src"

# libspng: its one source file, with zlib.
if [ ! -f "$deps/lib/libspng.a" ]; then
  debian_source libspng
  src="$(echo "$deps"/src/libspng-*/)"
  "$cc" -O2 -DSPNG_STATIC -I/usr/$triple/include -c "$src/spng/spng.c" -o "$deps/src/spng.o"
  "$ar" rcs "$deps/lib/libspng.a" "$deps/src/spng.o"
  cp "$src/spng/spng.h" "$deps/include/"
fi
cat >"$deps/lib/pkgconfig/spng.pc" <<PC
Name: spng
Description: libspng built for Windows
Version: 0.7.3
Cflags: -I$deps/include -DSPNG_STATIC
Libs: -L$deps/lib -lspng -l:libz.a
PC
# (zlib by its static library's name: -lz would find zlib1.dll's import library.)

# libdeflate: its library sources.
if [ ! -f "$deps/lib/libdeflate.a" ]; then
  debian_source libdeflate
  src="$(echo "$deps"/src/libdeflate-*/)"
  objects=()
  for f in "$src"/lib/*.c "$src"/lib/x86/*.c; do
    o="$deps/src/deflate-$(basename "$f" .c).o"
    "$cc" -O2 -I"$src" -c "$f" -o "$o"
    objects+=("$o")
  done
  "$ar" rcs "$deps/lib/libdeflate.a" "${objects[@]}"
  cp "$src/libdeflate.h" "$deps/include/"
fi
cat >"$deps/lib/pkgconfig/libdeflate.pc" <<PC
Name: libdeflate
Description: libdeflate built for Windows
Version: 1.14
Cflags: -I$deps/include
Libs: -L$deps/lib -ldeflate
PC

# GoogleTest from the googletest package's sources.
if [ ! -f "$deps/lib/cmake/GTest/GTestConfig.cmake" ]; then
  cmake -S /usr/src/googletest -B "$deps/googletest-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DCMAKE_INSTALL_PREFIX="$deps" \
    -Dgtest_disable_pthreads=OFF >/dev/null
  ninja -C "$deps/googletest-build" -j"$jobs" install >/dev/null
fi

# Qt for Windows, from the cache or built into it (at every processor; long the first time).
qt_options=(-DVESK_WITH_QT=OFF)
prefixes="$deps"
if [ "$with_qt" != 0 ]; then
  qt_for_windows "$root"
  prefixes="$deps;$qt_prefix"
  qt_options=(-DVESK_WITH_QT=ON -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake)
fi

launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
# The runtime as DLLs, shared with Qt's; vesk-cli.exe links it in (cli/CMakeLists.txt).
PKG_CONFIG_LIBDIR="$deps/lib/pkgconfig" PKG_CONFIG_PATH="" \
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64-shared.cmake" -DVESK_WINDOWS_DEPS="$prefixes" \
  -DCMAKE_PREFIX_PATH="$prefixes" "${qt_options[@]}" "${launcher[@]}" >/dev/null
ninja -C "$build" -j"$jobs"

# Wine in a prefix of the build folder, without its .NET and HTML installers, on a virtual X
# server of its own: without a display wine makes no top-level window (vesk's session window
# among them; Qt's windows stay offscreen).
export WINEPREFIX="$build/wine" WINEDLLOVERRIDES="mscoree,mshtml=" WINEDEBUG=-all
rm -f "$build/xvfb.display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$build/xvfb.display" >/dev/null 2>&1 &
xvfb=$!
trap 'wineserver -k >/dev/null 2>&1 || true; kill "$xvfb" 2>/dev/null || true' EXIT
for _ in $(seq 100); do [ -s "$build/xvfb.display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$build/xvfb.display")"
if [ ! -f "$WINEPREFIX/system.reg" ]; then wineboot -i >/dev/null 2>&1; fi
# The server and wine's own services started apart, their output nowhere: started by a test,
# they would hold its output pipe open and CTest would wait for them.
# (A server still running from the set-up of the prefix stays: wineserver -p then refuses.)
wineserver -p 30 >/dev/null 2>&1 </dev/null || true
wineboot >/dev/null 2>&1 </dev/null
ctest --test-dir "$build" --output-on-failure -j"$jobs" --timeout 900

# The same results as the Linux build's vesk-cli (VESK_LINUX_CLI, else built here without Qt).
linux_cli="${VESK_LINUX_CLI:-}"
if [ -z "$linux_cli" ]; then
  cmake -S "$root" -B "$build/linux" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVESK_WITH_QT=OFF \
    -DVESK_TESTS=OFF "${launcher[@]}" >/dev/null
  ninja -C "$build/linux" -j"$jobs" vesk-cli
  linux_cli="$build/linux/cli/vesk-cli"
fi
bash "$root/tests/windows/same_results.sh" "$linux_cli" "$build/cli/vesk-cli.exe" "$root"

# The download: vesk-<version>-win64.zip (vesk-cli-<version>-win64.zip without Qt), checked
# by tests/windows/check_zip.sh: its files, and each program started from it alone.
rm -f "$build"/vesk-*-win64.zip
(cd "$build" && cpack -G ZIP >/dev/null)
zip="$(ls "$build"/vesk-*-win64.zip)"
bash "$root/tests/windows/check_zip.sh" "$zip" "$with_qt"
echo "made $zip ($(du -k "$zip" | cut -f1) KB)"
