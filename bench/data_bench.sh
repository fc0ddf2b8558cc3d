#!/bin/sh
# Generates the large benchmark catalog and measures a data conversion of it: time per
# run and peak memory (through /usr/bin/time -v).
# usage: bench/data_bench.sh BUILD_DIR [SCALE]     (BUILD_DIR holds bench/data_bench)
set -e
build=${1:?usage: bench/data_bench.sh BUILD_DIR [SCALE]}
scale=${2:-1}
here=$(dirname "$0")
catalog=$(mktemp -d)
trap 'rm -rf "$catalog"' EXIT
python3 "$here/../tools/gen_large_catalog.py" "$catalog" --scale "$scale"
/usr/bin/time -v "$build/bench/data_bench" "$catalog" --repeat 3 2>&1 |
    grep -E '^run|^work tree|^peak|Maximum resident|Elapsed|conversion failed'
