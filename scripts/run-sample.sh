#!/usr/bin/env bash
# Sets everything up, then converts the bundled sample catalog into out/sample/VESK_DS,
# printing the conversion log.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/build.sh" "$root/build" >/dev/null
mkdir -p "$root/out/sample"
echo "Converting samples/catalog into out/sample/VESK_DS (work tree out/work/DATA)"
"$root/build/cli/vesk-cli" convert "$root/samples/catalog" "$root/out/sample" --work "$root/out/work/DATA"
