#!/usr/bin/env bash
# Runs each fuzz target for a bounded time: fuzz/run.sh BUILD SECONDS [TARGET...]
# The seeds of fuzz/corpus/<target> are read; what the run finds new goes to
# BUILD/corpus/<target>, a crash, leak or hang to BUILD/artifacts/<target>/.
# Prints one line per target (runs, coverage) and fails when any target did.
set -uo pipefail
cd "$(dirname "$0")/.."
build=$1
seconds=$2
shift 2
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(pcboard_sys users zr_dat pcboard_dat command_line run explain configuration)

# The longest input worth trying for each target.
max_len() {
  case $1 in
    pcboard_sys) echo 512 ;; command_line) echo 512 ;; zr_dat) echo 2048 ;;
    users) echo 8192 ;; pcboard_dat) echo 8192 ;; run) echo 8192 ;; explain) echo 8192 ;; *) echo 4096 ;;
  esac
}

failed=0
for t in "${targets[@]}"; do
  corpus="$build/corpus/$t"
  artifacts="$build/artifacts/$t/"
  log="$build/fuzz-$t.log"
  mkdir -p "$corpus" "$artifacts"
  "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="$(max_len "$t")" \
    -print_final_stats=1 -artifact_prefix="$artifacts" "$corpus" "fuzz/corpus/$t" >"$log" 2>&1
  rc=$?
  runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$')
  cov=$(grep -E '^#[0-9]+.*(DONE|pulse|NEW|REDUCE)' "$log" | tail -1 | grep -o 'cov: [0-9]* ft: [0-9]*')
  if [ $rc -eq 0 ]; then
    printf 'fuzz %-13s %8s runs in %ss  %s\n' "$t" "${runs:-?}" "$seconds" "${cov:-}"
  else
    printf 'fuzz %-13s FAILED (exit %d), log %s\n' "$t" "$rc" "$log"
    grep -E -A30 'ERROR|broken|SUMMARY|deadly|timeout' "$log" | head -60
    failed=1
  fi
done
exit $failed
