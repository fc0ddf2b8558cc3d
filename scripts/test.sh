#!/usr/bin/env bash
# Sets everything up, builds, and runs every test suite: in build/, again in build-asan/
# under AddressSanitizer and UndefinedBehaviorSanitizer (any finding fails its test), then
# the fuzz targets' corpora and a few seconds of fuzzing each in build-fuzz/ (clang 14), and
# the Windows build with its suites under wine in build-windows/ (scripts/windows.sh, at most
# 20 minutes). Prints the time each stage took at the end.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc)"
export QT_QPA_PLATFORM=offscreen

stages=()
stage() {  # stage NAME COMMAND...: runs the command and notes how long it took
  local name="$1" start=$SECONDS
  shift
  "$@"
  stages+=("$(printf '%-12s %4d:%02d' "$name" $(((SECONDS - start) / 60)) $(((SECONDS - start) % 60)))")
}

stage build bash "$root/scripts/build.sh" "$root/build"
stage tests ctest --test-dir "$root/build" --output-on-failure -j"$jobs"

export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:strict_init_order=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$root/tools/lsan.supp:print_suppressions=0"
stage asan-build bash "$root/scripts/build.sh" "$root/build-asan" -DVESK_SANITIZE=ON
stage asan-tests ctest --test-dir "$root/build-asan" --output-on-failure -j"$jobs" --timeout 1200

fuzz() {
  CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$root/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVESK_FUZZ=ON -DVESK_WITH_QT=OFF -DVESK_TESTS=OFF >/dev/null
  ninja -C "$root/build-fuzz" -j"$jobs" vesk_fuzzers
  bash "$root/fuzz/run.sh" "$root/build-fuzz" 5
}
if command -v clang++-14 >/dev/null &&
  dpkg-query -W -f='${Status}' libclang-rt-14-dev 2>/dev/null | grep -q 'install ok installed'; then
  stage fuzz fuzz
fi

# The Windows cross build, compared with this build's vesk-cli.
stage windows env VESK_LINUX_CLI="$root/build/cli/vesk-cli" VESK_WINDOWS_JOBS="$jobs" \
  timeout --kill-after=30 1200 bash "$root/scripts/windows.sh" "$root/build-windows"

echo "Time per stage (minutes:seconds):"
printf '  %s\n' "${stages[@]}"
