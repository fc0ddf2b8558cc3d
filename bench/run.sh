#!/bin/sh
# The benchmark suite: builds what it measures, generates the large benchmark catalog once
# (cached), and prints one table of median wall time, processor time and peak memory of
# every case, with the ratios between them against their targets. Exit status 1 when a
# target is not met.
#
# usage: bench/run.sh [--runs N] [--build DIR] [--out DIR] [--cases KEY,...]
#   --runs N     runs of each case (default 5)
#   --cases K,.. only these cases (keys as in bench/run_cases.py: image300, decode300,
#                pillow300, maps, image150, image600, data1, copy1, data2, data4, export,
#                import1m, importline, tabline, exportline, readexp, fullcli, fullwin, check,
#                rerun, verify); ratios between cases not run are left out. The cases of
#                large inputs (import1m, importline, tabline, exportline) hold the peak
#                memory to 3 x the input's size + 50 MB
#   --build DIR  build folder (default build-bench beside this script's parent; made with
#                the project's default build type, RelWithDebInfo, when it does not exist)
#   --out DIR    scratch folder for the work trees and data trees the runs write (default
#                a folder in /dev/shm when there is one, so that the figures show the
#                programs rather than the disk; removed at the end)
# The generated catalog and pictures are kept in $VESK_BENCH_CACHE (default
# ~/.cache/vesk-bench), one folder per generator version and parameters.
# Needs /usr/bin/python3 with Pillow (Debian's python3-pil) for the pictures and the peer.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
runs=5
build=$root/build-bench
out=
cases=
while [ $# -gt 0 ]; do
    case $1 in
        --runs) runs=$2; shift 2 ;;
        --build) build=$2; shift 2 ;;
        --out) out=$2; shift 2 ;;
        --cases) cases=$2; shift 2 ;;
        *) echo "usage: bench/run.sh [--runs N] [--build DIR] [--out DIR] [--cases KEY,...]" >&2; exit 2 ;;
    esac
done
if [ -z "$out" ]; then
    if [ -d /dev/shm ] && [ -w /dev/shm ]; then out=/dev/shm/vesk-bench.$$; else out=$build/bench-out; fi
fi
cache=${VESK_BENCH_CACHE:-$HOME/.cache/vesk-bench}
python=/usr/bin/python3

# 1. Build.
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
ninja -C "$build" -j2 vesk-cli decode_baseline read_baseline copy_baseline write_checks status_window_bench \
    card_copy_bench

# 2. Inputs, generated once per generator version and parameters.
mkdir -p "$cache"
key() { cat "$@" | sha1sum | cut -c1-10; }
catalog_key=$(key "$root/tools/gen_large_catalog.py")
pictures_key=$(key "$root/tools/gen_large_pictures.py" "$root/tools/gen_large_catalog.py")
for scale in 1 2 4; do
    dir=$cache/catalog-scale$scale-$catalog_key
    if [ ! -d "$dir" ]; then
        echo "generating the catalog at scale $scale" >&2
        rm -rf "$dir.tmp"
        $python "$root/tools/gen_large_catalog.py" "$dir.tmp" --scale $scale >&2
        mv "$dir.tmp" "$dir"
    fi
    ln -sfn "$dir" "$cache/catalog-scale$scale"
done
pictures=$cache/pictures-600-$pictures_key
if [ ! -d "$pictures" ]; then
    echo "generating 600 cut pages and 9 hall maps (about a minute)" >&2
    rm -rf "$pictures.tmp"
    $python "$root/tools/gen_large_pictures.py" "$pictures.tmp" --pages 600 >&2
    mv "$pictures.tmp" "$pictures"
fi

# 3. Source roots of 150, 300 and 600 pages (links into the cache), a work tree's
#    L_Date.dat for the pictures-only runs, a data tree for the copy baseline, a card
#    with 4000 checks for the export and the full catalog's card (data, 300 pages, maps)
#    for the card check.
rm -rf "$out"
mkdir -p "$out/sources" "$out/prepared"
trap 'rm -rf "$out"' EXIT
for n in 150 300 600; do
    s=$out/sources/pictures-$n
    mkdir -p "$s/PDATA"
    ln -s "$cache/catalog-scale1/CDATA" "$s/CDATA"
    ln -s "$pictures/MDATA" "$s/MDATA"
    ls "$pictures/PDATA" | sort | head -n $n | while read -r f; do ln -s "$pictures/PDATA/$f" "$s/PDATA/$f"; done
done
mkdir -p "$out/sources/maps-only/PDATA"
ln -s "$cache/catalog-scale1/CDATA" "$out/sources/maps-only/CDATA"
ln -s "$pictures/MDATA" "$out/sources/maps-only/MDATA"
"$build/cli/vesk-cli" convert "$cache/catalog-scale1" "$out/prepared/card" --type data \
    --work "$out/prepared/DATA" >/dev/null
cp "$out/prepared/DATA/CDATA/L_Date.dat" "$out/prepared/L_Date.dat"
mv "$out/prepared/DATA" "$out/prepared/data-tree"
"$build/bench/write_checks" "$out/prepared/card/VESK_DS" 4000
case ",$cases," in
    ,,|*,check,*)
        "$build/cli/vesk-cli" convert "$out/sources/pictures-300" "$out/prepared/full" \
            --work "$out/prepared/full-work" >/dev/null ;;
esac

# 4. Measure.
echo "measuring, $runs runs of each case" >&2
$python "$here/run_cases.py" "$build" "$cache" "$out" "$runs" "$cases"
