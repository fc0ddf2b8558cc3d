#!/usr/bin/env bash
# Makes the Debian package of the build in a scratch folder and inspects it without
# installing it: its file list (the installed files under /usr) and its control fields.
# Usage: check_package.sh BUILD VERSION
set -euo pipefail
build="$1"
version="$2"
. "$(dirname "${BASH_SOURCE[0]}")/scratch.sh"
arch="$(dpkg --print-architecture)"

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp" >"$tmp/cpack.log" || { cat "$tmp/cpack.log"; exit 1; }
deb="$tmp/vesk_${version}_${arch}.deb"
test -f "$deb" || { echo "no $deb"; ls "$tmp"; exit 1; }

dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./usr/||' | LC_ALL=C sort >"$tmp/files"
expect_installed_files "$tmp/files"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = vesk ] || { echo "Package: $(field Package)"; exit 1; }
[ "$(field Version)" = "$version" ] || { echo "Version: $(field Version)"; exit 1; }
[ "$(field Architecture)" = "$arch" ] || { echo "Architecture: $(field Architecture)"; exit 1; }
[ -n "$(field Maintainer)" ] && [ -n "$(field Description)" ] || { echo "no maintainer or description"; exit 1; }
depends="$(field Depends)"
# Found by shlibdeps in the programs, and added because shlibdeps cannot see them.
for package in libc6 libstdc++6 libqt6widgets6 libqt6gui6 libqt6core6 libspng0 libdeflate0 \
  qt6-qpa-plugins qt6-translations-l10n fonts-noto-cjk; do
  case ", $depends," in
    *", $package "* | *", $package,"*) ;;
    *) echo "Depends lacks $package: $depends"; exit 1 ;;
  esac
done
echo "package $(basename "$deb"): ok"
