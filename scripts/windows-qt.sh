#!/usr/bin/env bash
# Qt for Windows: Debian's qt6-base source cross-built with mingw-w64 into a cache outside the
# clone, once per Debian source version, mingw compiler version and set of flags.
#   windows-qt.sh [BUILD_DIR]   builds Qt when the cache lacks it, then prints its prefix
# scripts/windows.sh sources this file for debian_source and qt_for_windows.
# The cache is only a cache: an empty one gives the same Qt, built from the same source.

# The build folder (given, else build-windows beside the sources; made, absolute) and its
# deps/ for the third-party sources. Needs $root; sets $build and $deps.
windows_build_folders() {
  build="${1:-$root/build-windows}"
  mkdir -p "$build"
  build="$(cd "$build" && pwd)"
  deps="$build/deps"
}

# Debian's source of a package (at a version when given: package=version), unpacked in
# $deps/src/<package>-* (once), fetched with a source list of the build folder's own, the
# system's apt settings untouched. Needs $build and $deps.
debian_source() {
  local package="${1%%=*}" apt="$build/apt"
  if compgen -G "$deps/src/$package-*/" >/dev/null; then return; fi
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/sources.list.d" "$deps/src"
  # deb-src of the suite and mirror the system's own list names.
  local uri suite list="$apt/sources.list"
  if compgen -G "/etc/apt/sources.list.d/*.sources" >/dev/null; then
    uri="$(awk '/^URIs:/ {print $2; exit}' /etc/apt/sources.list.d/*.sources)"
    suite="$(awk '/^Suites:/ {print $2; exit}' /etc/apt/sources.list.d/*.sources)"
  else
    uri="$(awk '$1 == "deb" && $2 !~ /^\[/ {print $2; exit}' /etc/apt/sources.list)"
    suite="$(awk '$1 == "deb" && $2 !~ /^\[/ {print $3; exit}' /etc/apt/sources.list)"
  fi
  local signed=""
  if [ -f /usr/share/keyrings/debian-archive-keyring.gpg ]; then
    signed="[signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] "
  fi
  echo "deb-src ${signed}${uri} ${suite} main" >"$list"
  local options=(-o "Dir::Etc::SourceList=$list" -o "Dir::Etc::SourceParts=$apt/sources.list.d"
    -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o "APT::Sandbox::User=root")
  if [ ! -f "$apt/updated" ]; then
    apt-get "${options[@]}" update -qq
    touch "$apt/updated"
  fi
  (cd "$deps/src" && apt-get "${options[@]}" source -qq "$1" >/dev/null)
}

# What Qt for Windows is configured with: the modules and plugins the programs and their suites
# load (Core, Gui, Widgets, Test; the windows, offscreen and minimal platforms; the vista
# style), FreeType kept for the offscreen platform's text, everything else left out.
# tabletevent: the +dfsg source has no wintab.h. directwrite3: Qt 6.4 links the windows
# platform's DirectWrite font database only together with direct2d.
qt_configure_flags=(
  -xplatform win32-g++ -qt-host-path /usr -release -shared -nomake examples -nomake tests
  -no-dbus -no-opengl -no-feature-vulkan -no-icu -no-feature-network -no-feature-sql
  -no-feature-printsupport -no-feature-concurrent -no-feature-xml -no-feature-tabletevent
  -no-direct2d -no-feature-directwrite3 -qt-zlib -qt-pcre -qt-libpng -no-libjpeg
  -qt-freetype -qt-harfbuzz -qt-doubleconversion
)

# The cache folder of this Qt: qt6-<Debian source version>-<mingw version>-<flags hash>.
# The source version is the build machine's Qt tools' (moc, rcc and uic must be the same Qt).
qt_cache_dir() {
  local root="$1" debian mingw flags
  debian="$(dpkg-query -W -f='${source:Version}' qt6-base-dev-tools)"
  mingw="$(dpkg-query -W -f='${Version}' g++-mingw-w64-x86-64-posix)"
  flags="$( { printf '%s\n' "${qt_configure_flags[@]}"; cat "$root/cmake/mingw-w64-x86_64-shared.cmake"; } \
    | sha256sum | cut -c1-12)"
  echo "${XDG_CACHE_HOME:-$HOME/.cache}/vesk/qt6-${debian//[^A-Za-z0-9.]/_}-${mingw//[^A-Za-z0-9.]/_}-$flags"
}

# Builds and installs Qt for Windows into its cache folder unless the folder is complete there
# (.complete written last), with Qt's licence texts in licenses/; the source and build folders
# are deleted after. Sets qt_prefix.
qt_for_windows() {
  local root="$1"
  qt_prefix="$(qt_cache_dir "$root")"
  if [ -f "$qt_prefix/.complete" ]; then return; fi
  rm -rf "$qt_prefix"
  local debian src qtbuild="$deps/qt6-base-build"
  debian="$(dpkg-query -W -f='${source:Version}' qt6-base-dev-tools)"
  echo "building Qt $debian for Windows into $qt_prefix" >&2
  debian_source "qt6-base=$debian"
  src="$(echo "$deps"/src/qt6-base-*/)"
  local launcher=()
  if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  fi
  rm -rf "$qtbuild"
  mkdir -p "$qtbuild"
  (cd "$qtbuild" && "$src/configure" -prefix "$qt_prefix" "${qt_configure_flags[@]}" -- -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64-shared.cmake" \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake "${launcher[@]}")
  cmake --build "$qtbuild" --parallel "$(nproc)"
  cmake --install "$qtbuild" --strip
  # Qt's licence texts, for the download (LGPL).
  mkdir -p "$qt_prefix/licenses"
  cp "$src"/LICENSES/*.txt "$qt_prefix/licenses/"
  touch "$qt_prefix/.complete"
  rm -rf "$qtbuild" "$deps"/src/qt6-base-* "$deps"/src/qt6-base_*
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -euo pipefail
  root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
  windows_build_folders "${1:-}"
  qt_for_windows "$root"
  echo "$qt_prefix"
fi
