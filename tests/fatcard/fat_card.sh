#!/usr/bin/env bash
# vesk-cli on a real FAT32 card: an image made by mkfs.vfat in a temporary folder, mounted
# through fusefat (whose statvfs reports 0 blocks). The sample converted, converted again
# (nothing rewritten), a smaller catalog after it (nothing stale), a card file of another
# tool spelled in lower case (replaced under the conversion's name), the import and the
# export, `vesk-cli check` clean, and the same card mounted read-only (the reason in Japanese).
# Needs root (or a user allowed to mount through FUSE), /dev/fuse, dosfstools and fusefat:
# where one is missing the test fails and says so.
# Usage: fat_card.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
build="$1"
src="$2"
cli="$build/cli/vesk-cli"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

command -v mkfs.vfat >/dev/null || fail "mkfs.vfat is missing: install dosfstools (scripts/setup.sh)"
command -v fusefat >/dev/null || fail "fusefat is missing: install fusefat (scripts/setup.sh)"
[ -c /dev/fuse ] || fail "/dev/fuse is missing: this machine has no FUSE, the FAT card cannot be mounted"
[ -x "$cli" ] || fail "no vesk-cli at $cli"

tmp="$(mktemp -d)"
card="$tmp/card"
cleanup() {
  if mountpoint -q "$card" 2>/dev/null; then
    umount "$card" 2>/dev/null || fusermount -u "$card" 2>/dev/null || true
  fi
  rm -rf "$tmp"
}
trap cleanup EXIT

# mount [ro]: the image on $card, read-write unless told.
mount_card() {
  local mode="rw+"
  [ "${1:-}" = ro ] && mode="ro"
  fusefat -o "$mode,auto_unmount" "$tmp/fat.img" "$card" >"$tmp/fusefat.log" 2>&1 ||
    fail "fusefat could not mount the FAT image (FUSE unusable here?): $(cat "$tmp/fusefat.log")"
  for _ in $(seq 50); do
    mountpoint -q "$card" && return 0
    sleep 0.1
  done
  fail "the FAT image is not mounted on $card: $(cat "$tmp/fusefat.log")"
}
unmount_card() {
  umount "$card" || fusermount -u "$card" || fail "cannot unmount $card"
}

truncate -s 64M "$tmp/fat.img"
mkfs.vfat -F 32 -n VESKCARD "$tmp/fat.img" >"$tmp/mkfs.log" 2>&1 || fail "mkfs.vfat: $(cat "$tmp/mkfs.log")"
mkdir "$card"
mount_card
[ "$(stat -f -c %T "$card")" = fuseblk ] || fail "$card is not a FUSE mount: $(stat -f -c %T "$card")"
# fusefat reports no size (0 blocks): the copy cannot judge the free space and says so.
sized=1
[ "$(stat -f -c %b "$card")" = 0 ] && sized=0
echo "FAT32 image through fusefat, statvfs blocks: $(stat -f -c %b "$card")"

cp -r "$src/samples/catalog" "$tmp/source"
work="$tmp/work"
tree="$card/VESK_DS"

# run NAME ARGS...: vesk-cli with its output kept in $tmp/NAME.out and .err; its status in $status.
run() {
  local name="$1"
  shift
  "$cli" "$@" >"$tmp/$name.out" 2>"$tmp/$name.err"
  status=$?
  echo "--- vesk-cli $1 ($name): exit $status"
  cat "$tmp/$name.out" "$tmp/$name.err"
}
has() { grep -qF -- "$2" "$tmp/$1"; }
expect_status() { [ "$status" = "$1" ] || fail "$2: exit $status, expected $1"; }
# The card's tree holds the work tree exactly: the same names, in the same spelling, the same bytes.
same_as_work() {
  diff -r --exclude=.vesk-lock "$work" "$tree" >"$tmp/diff.txt" 2>&1 || fail "$1: the card differs from the work tree: $(cat "$tmp/diff.txt")"
}
listing() { (cd "$tree" && find . -type f ! -name .vesk-lock -printf '%p %s %T@\n' | LC_ALL=C sort); }
no_free_space_line() { ! grep -q '^空き容量 ' "$tmp/$1.out" || fail "$1: a free-space line on a card that reports no size"; }

# 1. The sample onto the empty card.
run first convert "$tmp/source" "$card" --work "$work"
expect_status 0 "the sample converted onto the FAT card"
if [ "$sized" = 0 ]; then
  has first.out "空き容量を確かめられません: $tree/" || fail "no line that the free space cannot be told"
  no_free_space_line first
fi
has first.out "問題はありません" || fail "the run's own card check is not clean"
has first.out "、変更なし 0 個" || fail "the first copy found files already there"
same_as_work "first conversion"

# 2. The same again: nothing rewritten (FAT keeps times to 2 s: wait them out).
before="$(listing)"
sleep 2.1
run again convert "$tmp/source" "$card" --work "$work"
expect_status 0 "the sample converted again"
has again.out "書き込み 0 個 (0.0 MB)、変更なし " || fail "the second conversion rewrote files"
! has again.out "空き容量を確かめられません" || fail "a free-space line though nothing was to be written"
[ "$(listing)" = "$before" ] || fail "the card's files changed on a run that wrote nothing"
same_as_work "second conversion"

# 3. A card file of another tool in lower case, the same bytes: replaced under the
#    conversion's own name. Before, the card check (names compared exactly) misses it.
mv "$tree/CDATA/C_List1.dat" "$tree/CDATA/moved.tmp"
mv "$tree/CDATA/moved.tmp" "$tree/CDATA/c_list1.dat"
ls "$tree/CDATA" | grep -qx c_list1.dat || fail "the lower-case file was not made"
cmp -s "$tree/CDATA/c_list1.dat" "$work/CDATA/C_List1.dat" || fail "the lower-case file lost its bytes"
run lower_check check "$tree"
expect_status 1 "the card check with c_list1.dat instead of C_List1.dat"
run lower convert "$tmp/source" "$card" --work "$work"
expect_status 0 "the conversion over the lower-case file"
has lower.out "書き込み 1 個 " || fail "the lower-case file was not written anew (alone)"
ls "$tree/CDATA" | grep -qx C_List1.dat || fail "C_List1.dat is not on the card in its own spelling"
! ls "$tree/CDATA" | grep -qx c_list1.dat || fail "c_list1.dat is still on the card"
same_as_work "conversion over the lower-case file"

# 4. A smaller catalog after the larger one: day 3 gone from the source; nothing of it stays.
rm "$tmp/source/CDATA/C88ROM3.TXT" "$tmp/source"/MDATA/???3* "$tmp/source"/PDATA/008[1-6].png
run smaller convert "$tmp/source" "$card" --work "$work"
expect_status 0 "the smaller catalog"
grep -q '、削除 [1-9][0-9]* 個 ' "$tmp/smaller.out" || fail "no file of the larger catalog was removed"
[ ! -e "$tree/PDATA3" ] && [ ! -e "$tree/CDATA/C_List3.dat" ] || fail "files of day 3 stayed on the card"
same_as_work "smaller catalog"

# 5. The check list import onto the card, then the export from it (written onto the card too).
first_cut=$(od -An -tu2 -j6 -N2 "$work/CDATA/L_Date.dat" | tr -d ' ')
printf 'CATAROM,100,ComicMarket88,Windows\r\n0,3,%s,,,,,,,,,,,,,,,,\r\n' "$first_cut" >"$tmp/check.csv"
check_before="$(cat "$tree/CheckList/Check1.dat" | od -An -tx1)"
run import import "$tmp/check.csv" "$tree" --work "$work"
expect_status 0 "the import onto the FAT card"
[ "$(od -An -tx1 "$tree/CheckList/Check1.dat")" != "$check_before" ] || fail "the import left Check1.dat as it was"
run export export "$tree" "$card/out"
expect_status 0 "the export from the FAT card"
[ -f "$card/out/VESK_DS_Check.csv" ] || fail "no VESK_DS_Check.csv on the card"
head -n 1 "$card/out/VESK_DS_Check.csv" | grep -q '^CATAROM,100,ComicMarket88,Windows' || fail "the exported list has no Ver.1 header"
[ "$(grep -c '^[0-9]' "$card/out/VESK_DS_Check.csv")" = 1 ] || fail "the exported list does not hold the one imported check"

# 6. vesk-cli check: clean, without a free-space line where the card reports no size.
run check check "$tree"
expect_status 0 "vesk-cli check"
has check.out "問題はありません" || fail "vesk-cli check is not clean"
[ "$sized" = 0 ] && no_free_space_line check

# 7. The same card read-only: the run fails naming the reason in Japanese.
unmount_card
mount_card ro
run readonly convert "$tmp/source" "$card" --work "$work"
expect_status 1 "a conversion onto the read-only card"
has readonly.err "(書き込みが禁止されています)" || fail "the read-only card's reason is not in Japanese"
! has readonly.err "Read-only file system" || fail "the reason is in the system's English"

echo "PASS"
