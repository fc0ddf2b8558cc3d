#!/usr/bin/env bash
# Replays every fuzz target's committed corpus, then fuzzes each briefly.
# Usage: fuzz/run.sh BUILD_DIR [SECONDS_PER_TARGET (default 5)]
# New inputs and crash files go to a temporary folder, never into the source tree.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$1"
seconds="${2:-5}"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
for dir in "$here"/corpus/*/; do
  target="$(basename "$dir")"
  bin="$build/fuzz/fuzz_$target"
  mkdir -p "$scratch/$target"
  echo "fuzz_$target: replay $(ls "$dir" | wc -l) corpus files, then ${seconds}s"
  "$bin" -runs=0 "$dir" >"$scratch/$target.log" 2>&1 || { cat "$scratch/$target.log"; exit 1; }
  "$bin" -max_total_time="$seconds" -timeout=10 -artifact_prefix="$scratch/$target/" \
    "$scratch/$target" "$dir" >>"$scratch/$target.log" 2>&1 || { tail -60 "$scratch/$target.log"; exit 1; }
done
