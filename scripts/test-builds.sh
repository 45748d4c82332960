#!/usr/bin/env bash
# Builds what the test builds leave out and proves that it works: the
# tests' build with the unity build off (build-file-by-file/), every test
# run in it; the benchmarks (bench/, Google Benchmark, in build-bench/ as bench/run.sh
# builds them), each run once briefly; the libFuzzer targets (fuzz/, clang
# with AddressSanitizer and UndefinedBehaviorSanitizer, in build-fuzz/), each
# fuzzed for SECONDS from a scratch copy of its corpus, so that the
# committed corpus stays as it is. CI runs it after the tests.
#
#   bash scripts/test-builds.sh [SECONDS]    (default 30 per fuzz target)
#
# The benchmark programs and the fuzz targets are those that CMake lists
# (build-bench/benchmark-programs.txt, build-fuzz/fuzz/fuzz-targets.txt): a
# new one needs no change here. Each step prints one line; a step that fails
# shows its output (the whole of it is in build-fuzz/test-builds.log). A
# crash or a hang found by the fuzzer fails its step and is kept in
# build-fuzz/findings/ with the command that reproduces it. Ends with
# "test-builds: N passed, M failed" and the time taken; exits 1 if any step
# failed.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
seconds="${1:-30}"
bench_dir="$root/build-bench"
fuzz_dir="$root/build-fuzz"
mkdir -p "$fuzz_dir"
log="$fuzz_dir/test-builds.log"
: >"$log"
passed=0
failed=0
started=$SECONDS

# Runs a step with its output in the log (and in $step_output); prints one
# line, and the step's output when it fails. A step may say more in
# $step_detail.
step_output="$fuzz_dir/step.log"
step_detail=""
step() {
  local what="$1"
  shift
  local began=$SECONDS
  step_detail=""
  if "$@" >"$step_output" 2>&1; then
    passed=$((passed + 1))
    echo "test-builds: ok      $what ($((SECONDS - began)) s${step_detail:+, $step_detail})"
  else
    failed=$((failed + 1))
    echo "test-builds: FAILED  $what ($((SECONDS - began)) s); its output follows"
    tail -n 60 "$step_output"
  fi
  {
    echo "=== $what"
    cat "$step_output"
  } >>"$log"
}

# The package list holds clang, libFuzzer's runtime and Google Benchmark.
# A package that cannot be installed ends the script here, naming it.
bash "$root/scripts/install-packages.sh" >>"$log" 2>&1 || {
  cat "$log" >&2
  exit 1
}

# The tests' build with the unity build off (build-file-by-file/): each
# file compiled alone, so that one that uses a header it does not include
# fails here rather than in a build whose batches happen to differ, and
# every test run on the result.
file_by_file_dir="$root/build-file-by-file"
step "configure the build without unity batches (build-file-by-file/)" \
  cmake --preset file-by-file --fresh -S "$root"
step "build every target file by file" cmake --build "$file_by_file_dir" -j "${PLYFAIL_JOBS:-$(nproc)}"
step "run every test in the file-by-file build" \
  ctest --preset file-by-file -j "${PLYFAIL_JOBS:-$(nproc)}" </dev/null

# The benchmarks, with the product's flags (Release), as bench/run.sh
# builds them; not the tests, the module or the programs that no benchmark
# needs.
configure_bench() {
  cmake -S "$root" -B "$bench_dir" -DCMAKE_BUILD_TYPE=Release -DPLYFAIL_BENCH=ON -DPLYFAIL_TESTS=OFF \
    -DPLYFAIL_PYTHON=OFF
}
step "configure the benchmark build (build-bench/)" configure_bench
step "build the benchmarks" cmake --build "$bench_dir" -j "${PLYFAIL_JOBS:-$(nproc)}" --target benchmarks
# Once each, for a moment: the benchmark starts, finds its data and ends.
if [ -f "$bench_dir/benchmark-programs.txt" ]; then
  while read -r program; do
    [ -n "$program" ] || continue
    step "run $(basename "$program") once briefly" "$program" --benchmark_min_time=0.001 </dev/null
  done <"$bench_dir/benchmark-programs.txt"
fi

# The fuzz targets, with clang and libFuzzer.
configure_fuzz() {
  cmake -S "$root" -B "$fuzz_dir" -DCMAKE_CXX_COMPILER=clang++ -DPLYFAIL_FUZZ=ON -DPLYFAIL_TESTS=OFF \
    -DPLYFAIL_PYTHON=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
}
step "configure the fuzz build (build-fuzz/, clang)" configure_fuzz
targets=()
if [ -f "$fuzz_dir/fuzz/fuzz-targets.txt" ]; then
  while read -r name _; do
    [ -n "$name" ] && targets+=("${name}_fuzz")
  done <"$fuzz_dir/fuzz/fuzz-targets.txt"
fi
build_fuzz() {
  local arguments=()
  for target in "${targets[@]}"; do arguments+=(--target "$target"); done
  cmake --build "$fuzz_dir" -j "${PLYFAIL_JOBS:-$(nproc)}" "${arguments[@]}"
}
if ((${#targets[@]})); then
  step "build the fuzz targets (${targets[*]})" build_fuzz
fi

# Fuzzes one target for $seconds from a scratch copy of its corpus; new
# inputs go to the copy, a crash or a hang (-timeout) to findings/.
fuzz_one() {
  local name="$1" program="$2" corpus="$3" dictionary="${4:-}"
  local scratch
  scratch=$(mktemp -d)
  cp -R "$corpus/." "$scratch/"
  local findings="$fuzz_dir/findings/$name"
  mkdir -p "$findings"
  local options=(-max_total_time="$seconds" -timeout=10 -artifact_prefix="$findings/" -print_final_stats=1)
  [ -n "$dictionary" ] && options+=(-dict="$dictionary")
  local status=0
  "$program" "${options[@]}" "$scratch" || status=$?
  rm -rf "$scratch"
  step_detail=$(sed -n 's/^stat::number_of_executed_units: *\([0-9]*\).*/\1 inputs run/p' "$step_output" | tail -n 1)
  if ((status != 0)); then
    echo "reproduce with: $program $findings/crash-... (or timeout-..., leak-...)"
    ls "$findings"
  fi
  return "$status"
}
if [ -f "$fuzz_dir/fuzz/fuzz-targets.txt" ]; then
  while read -r name program corpus dictionary; do
    [ -n "$name" ] || continue
    step "fuzz $name for $seconds s from a copy of fuzz/corpus/$name" \
      fuzz_one "$name" "$program" "$corpus" "$dictionary" </dev/null
  done <"$fuzz_dir/fuzz/fuzz-targets.txt"
fi

elapsed=$((SECONDS - started))
echo "test-builds: $passed passed, $failed failed in $((elapsed / 60)) min $((elapsed % 60)) s"
((failed == 0))
