#!/usr/bin/env bash
# Installs what building vesk-cli needs, builds vesk-cli alone into build-cli/ (no Qt, no
# tests: a folder of its own, so this configuration never mixes with build/), then converts
# the bundled sample catalog into out/sample/VESK_DS, printing the conversion log.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-cli"
bash "$root/scripts/setup.sh" --cli
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVESK_WITH_QT=OFF -DVESK_TESTS=OFF >/dev/null
ninja -C "$build" -j"$(nproc)" vesk-cli >/dev/null
mkdir -p "$root/out/sample"
echo "Converting samples/catalog into out/sample/VESK_DS (work tree out/work/DATA)"
"$build/cli/vesk-cli" convert "$root/samples/catalog" "$root/out/sample" --work "$root/out/work/DATA"
