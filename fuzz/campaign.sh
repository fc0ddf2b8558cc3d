#!/usr/bin/env bash
# A longer fuzzing run of one target, for the record in RUNS.md. Keeps its growing corpus
# and any crash files in BUILD_DIR/fuzz-work/<target>/ and appends a summary line
# (target, start date, seconds, executions, result) to BUILD_DIR/fuzz-work/runs.log.
# Usage: fuzz/campaign.sh BUILD_DIR TARGET SECONDS
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$1" target="$2" seconds="$3"
work="$build/fuzz-work/$target"
mkdir -p "$work/corpus" "$work/crashes"
log="$work/$(date -u +%Y%m%d-%H%M%S).log"
start="$(date -u +%Y-%m-%dT%H:%MZ)"
"$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=30 -print_final_stats=1 \
  -artifact_prefix="$work/crashes/" "$work/corpus" "$here/corpus/$target" >"$log" 2>&1
status=$?
execs="$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | awk '{print $2}')"
took="$(grep -o 'Done [0-9]* runs in [0-9]* second' "$log" | awk '{print $5}')"
result="clean"
[ "$status" -ne 0 ] && result="FINDING (exit $status), see $log"
echo "| $target | $start | ${took:-?} | ${execs:-?} | $result |" >>"$build/fuzz-work/runs.log"
