#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what lands there: exactly the files of
# installed-files.txt, programs that start, the installed work tree in the user's data folder,
# and (when the validators are present) clean desktop entries, metainfo and manual page.
# Usage: check_install.sh BUILD SOURCE
set -euo pipefail
build="$1"
source="$2"
. "$(dirname "${BASH_SOURCE[0]}")/scratch.sh"
prefix="$tmp/prefix"

cmake --install "$build" --prefix "$prefix" >/dev/null
(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort) >"$tmp/files"
expect_installed_files "$tmp/files"
for program in vesk pellaro vesk-cli; do
  test -x "$prefix/bin/$program" || { echo "$program is not executable"; exit 1; }
done

# The installed vesk-cli keeps its work tree in $XDG_DATA_HOME/vesk/DATA, never beside itself.
"$prefix/bin/vesk-cli" --version >/dev/null
XDG_DATA_HOME="$tmp/data" HOME="$tmp/home" "$prefix/bin/vesk-cli" convert "$source/samples/catalog" "$tmp/card" \
  --type data >/dev/null
test -f "$tmp/data/vesk/DATA/CDATA/L_Date.dat" || { echo "no work tree in XDG_DATA_HOME"; exit 1; }
test -f "$tmp/card/VESK_DS/CDATA/L_Date.dat" || { echo "nothing on the card"; exit 1; }
test ! -e "$prefix/bin/DATA" || { echo "work tree written beside the executable"; exit 1; }
XDG_DATA_HOME= HOME="$tmp/home" "$prefix/bin/vesk-cli" convert "$source/samples/catalog" "$tmp/card2" \
  --type data >/dev/null
test -f "$tmp/home/.local/share/vesk/DATA/CDATA/L_Date.dat" || { echo "no work tree in ~/.local/share"; exit 1; }

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix"/share/applications/*.desktop
else
  echo "desktop-file-validate missing: desktop entries not validated"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$prefix"/share/metainfo/*.xml >/dev/null || appstreamcli validate --no-net "$prefix"/share/metainfo/*.xml
else
  echo "appstreamcli missing: metainfo not validated"
fi
if command -v man >/dev/null; then
  LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$prefix/share/man/man1/vesk-cli.1" >"$tmp/man" 2>"$tmp/man-warnings"
  if [ -s "$tmp/man-warnings" ]; then cat "$tmp/man-warnings"; exit 1; fi
  for section in SYNOPSIS COMMANDS OPTIONS "EXIT STATUS" "WORK TREE" FILES EXAMPLES; do
    grep -q "^$section" "$tmp/man" || { echo "manual page without $section"; exit 1; }
  done
else
  echo "man missing: manual page not checked"
fi
echo "install into a scratch prefix: ok"
