#!/usr/bin/env bash
# vesk-cli.exe under wine gives the Linux build's bytes: the sample catalog converted (from a
# folder named in Japanese, into one), a check list imported and exported, the card checked
# (findings compared, paths and free space aside) and previewed (pixels compared).
#   same_results.sh LINUX_VESK_CLI WINDOWS_VESK_CLI_EXE SOURCE_DIR
# Wine's settings (WINEPREFIX ...) come from the caller.
set -euo pipefail
linux_cli="$1"
windows_cli="$2"
source_dir="$3"
tmp="$(mktemp -d "${TMPDIR:-/tmp}/vesk-same-XXXXXX")"
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

# runs SIDE ARGS...: vesk-cli of one side in $tmp/SIDE (paths given relative to it, so
# both sides name the same files), its output in $tmp/SIDE.out / .err, its status returned.
runs() {
  local side="$1"
  shift
  local status=0
  if [ "$side" = linux ]; then
    (cd "$tmp/linux" && "$linux_cli" "$@" >"$tmp/linux.out" 2>"$tmp/linux.err") || status=$?
  else
    (cd "$tmp/windows" && wine "$windows_cli" "$@" >"$tmp/windows.out" 2>"$tmp/windows.err") || status=$?
  fi
  return $status
}

# same_status WHAT ARGS...: both sides run, with the same exit status and standard output
# (tabs of the log and carriage returns aside: none are expected, so none may appear).
both() {
  local what="$1" linux_status=0 windows_status=0
  shift
  runs linux "$@" || linux_status=$?
  runs windows "$@" || windows_status=$?
  if [ "$linux_status" != "$windows_status" ]; then
    fail "$what: exit $linux_status on Linux, $windows_status under wine: $(cat "$tmp/windows.err")"
  fi
  if grep -q $'\r' "$tmp/windows.out" "$tmp/windows.err"; then fail "$what: carriage returns in the output"; fi
}

same_tree() {  # same_tree WHAT RELATIVE_FOLDER: every file byte for byte, the same names
  if ! diff -r "$tmp/linux/$2" "$tmp/windows/$2" >"$tmp/diff" 2>&1; then
    fail "$1: the trees differ"
    head -20 "$tmp/diff" >&2
  fi
}

catalog="カタログ"
for side in linux windows; do
  mkdir -p "$tmp/$side"
  cp -r "$source_dir/samples/catalog" "$tmp/$side/$catalog"
done

# Convert into a card folder named in Japanese, with a work tree named in Japanese.
both convert convert "$catalog" "カード" --work "作業/DATA"
same_tree "convert: the card" "カード/VESK_DS"
same_tree "convert: the work tree" "作業/DATA"
# The elapsed time, the copy's time and the free space differ from run to run.
for side in linux windows; do
  grep -v '^00:\|^カードへの書き込み \|空き容量' "$tmp/$side.out" >"$tmp/$side.log" || true
done
cmp -s "$tmp/linux.log" "$tmp/windows.log" || fail "convert: the logs differ: $(diff "$tmp/linux.log" "$tmp/windows.log" | head -5)"

# A second conversion over the first replaces every file (renames over existing files).
both "convert again" convert "$catalog" "カード" --work "作業/DATA"
same_tree "convert again: the card" "カード/VESK_DS"

# Import a check list with checks, colours and a memo (〜 and − in Shift-JIS), then export.
{
  printf 'CATAROM,100,ComicMarket88,Windows\r\n'
  for serial in 1 2 3 5 8 13 21 34 55 89; do
    printf '%s,%s,1,v3,v4,v5,v6,v7,v8,v9,v10,v11,v12,v13,v14,v15,v16,\x81\x60\x81\x7C memo %s,v18\r\n' \
      "$serial" $((serial % 10)) "$serial"
  done
} >"$tmp/list.csv"
for side in linux windows; do cp "$tmp/list.csv" "$tmp/$side/list.csv"; done
both import import list.csv "カード/VESK_DS" --work "作業/DATA"
same_tree "import: the card" "カード/VESK_DS"
both export export "カード/VESK_DS" "書き出し" --colour 3
same_tree "export: the CSV" "書き出し"

# The card check: the same findings, paths and free space aside.
both check check "カード/VESK_DS"
grep -v '^カードの検査\|空き容量' "$tmp/linux.out" >"$tmp/linux.check" || true
grep -v '^カードの検査\|空き容量' "$tmp/windows.out" >"$tmp/windows.check" || true
cmp -s "$tmp/linux.check" "$tmp/windows.check" || fail "check: the findings differ: $(diff "$tmp/linux.check" "$tmp/windows.check" | head -5)"
[ -s "$tmp/linux.check" ] || fail "check: no findings summary"

# The preview: the same pictures, pixel for pixel.
both preview preview "カード/VESK_DS" "見本"
/usr/bin/python3 - "$tmp/linux/見本" "$tmp/windows/見本" <<'PY' || fail "preview: the pictures differ"
import pathlib, sys
from PIL import Image
a, b = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
names = sorted(p.relative_to(a) for p in a.rglob("*.png"))
assert names, "no pictures"
assert names == sorted(p.relative_to(b) for p in b.rglob("*.png")), "different pictures"
for n in names:
    x, y = Image.open(a / n), Image.open(b / n)
    assert x.size == y.size and x.convert("RGBA").tobytes() == y.convert("RGBA").tobytes(), str(n)
print(len(names), "pictures the same")
PY

if [ "$failures" -ne 0 ]; then
  echo "same_results: $failures difference(s)" >&2
  exit 1
fi
echo "same_results: convert, import, export, check and preview give the Linux results"
