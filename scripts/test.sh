#!/usr/bin/env bash
# Sets everything up, builds once and runs every test suite: one build in build-test/ with
# clang 14 under AddressSanitizer and UndefinedBehaviorSanitizer (any finding fails its test),
# its libraries instrumented for libFuzzer too, so the same build runs the suites, replays
# the fuzz targets' corpora and fuzzes each for a few seconds. Then the Windows build with its
# suites under wine in build-windows/ and the zip's check (scripts/windows.sh, at most 60
# minutes: the first run on a machine builds Qt for Windows into the cache, about 3,000
# CPU-seconds; later runs take it from there). Prints the time each stage
# took at the end. The programs for use are built by scripts/build.sh.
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

export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:strict_init_order=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$root/tools/lsan.supp:print_suppressions=0"
build="$root/build-test"
stage build env CC=clang-14 CXX=clang++-14 bash "$root/scripts/build.sh" "$build" -DVESK_SANITIZE=ON -DVESK_FUZZ=ON
stage tests ctest --test-dir "$build" --output-on-failure -j"$jobs" --timeout 1200
stage fuzz bash "$root/fuzz/run.sh" "$build" 5

# The Windows cross build, compared with this build's vesk-cli: Qt for Windows (built into the
# cache the first time), vesk.exe, pellaro.exe, vesk-cli.exe, the suites under wine and the zip;
# VESK_WINDOWS_QT=0 leaves Qt out (vesk-cli.exe and the suites without Qt).
stage windows env VESK_LINUX_CLI="$build/cli/vesk-cli" VESK_WINDOWS_JOBS="$jobs" \
  VESK_WINDOWS_QT="${VESK_WINDOWS_QT:-1}" \
  timeout --kill-after=30 3600 bash "$root/scripts/windows.sh" "$root/build-windows"

echo "Time per stage (minutes:seconds):"
printf '  %s\n' "${stages[@]}"
