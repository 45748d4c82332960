#!/usr/bin/env bash
# Measures plyfail against the process floor (bench/floor.cpp, a C++
# program that prints one line) and against the program of an earlier
# commit, side by side in one run:
#   - whole scripted runs of the 60-ply case (bench/case60.in) under
#     Tsai-Wu: the first run, in an empty directory each time, typing
#     everything and saving the four data files; the second run, reading the
#     four files and confirming them; the programs taken in turn, medians;
#   - the progressive failure analysis of the same case under each
#     criterion (BM_ProgressiveFailure), the two builds' benchmarks taken in
#     turn, the median of every repetition.
#
#   bash bench/run.sh [RUNS] [BUILD_DIR] [BASE_REV]    (defaults: 200, build-bench, ed98da7)
#
# Builds what is missing (Release, the product's flags, benchmarks on) and
# installs Debian's libbenchmark-dev first if it is not there. Prints the
# targets met and missed; exits non-zero only when something is broken, for
# example when the scripted run and the benchmarked analysis disagree.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
runs="${1:-200}"
build="${2:-$root/build-bench}"
base_rev="${3:-ed98da7}"
mkdir -p "$build"
# Absolute, since the runs below start in other directories.
build=$(cd "$build" && pwd)

bash "$root/scripts/install-packages.sh" g++ cmake make libbenchmark-dev

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DPLYFAIL_BENCH=ON -DPLYFAIL_TESTS=OFF >/dev/null
cmake --build "$build" -j 2 --target plyfail plyfail-bench plyfail-floor runtimes case60-history >/dev/null
base=$(bash "$root/bench/build-revision.sh" "$base_rev" "$build/revisions" plyfail plyfail-bench)

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# case60.in with another criterion: the criterion is the answer before the
# empty line that ends the closing pause.
answers_for() {
  head -n -2 "$root/bench/case60.in" >"$scratch/case60-$1.in"
  printf '%s\n\n' "$1" >>"$scratch/case60-$1.in"
}

# The scripted run must analyse exactly what the benchmark times: its data
# records (FAILURE.txt after the title and the column header) must equal
# the history that case60-history writes from the benchmark's state.
echo "== checking that case60.in and the benchmark's state give the same history"
for criterion in 1 2 3; do
  answers_for "$criterion"
  (cd "$scratch" && "$build/src/plyfail" <"case60-$criterion.in" >/dev/null)
  tail -n +6 "$scratch/FAILURE.txt" >"$scratch/scripted.txt"
  "$build/bench/case60-history" "$criterion" >"$scratch/benchmarked.txt" 2>/dev/null
  if ! cmp -s "$scratch/scripted.txt" "$scratch/benchmarked.txt"; then
    echo "criterion $criterion: the scripted run and the benchmarked analysis differ" >&2
    exit 1
  fi
  echo "criterion $criterion: $(wc -l <"$scratch/scripted.txt") records, identical"
done

echo
echo "== whole scripted runs of case60.in under Tsai-Wu, $runs each, the programs taken in turn"
echo "   (load average before: $(cut -d ' ' -f 1-3 /proc/loadavg))"
mkdir -p "$scratch/first" "$scratch/second"
# The second run finds the four files that a first run saved.
(cd "$scratch/second" && "$build/src/plyfail" <"$scratch/case60-3.in" >/dev/null)
printf 'S\nS\nS\nS\nS\nS\nS\nS\n4\n180\n-40\n0.10\nS\n3\n\n' >"$scratch/second.in"
programs=("floor=$build/bench/plyfail-floor" "$base_rev=$base/src/plyfail" "plyfail=$build/src/plyfail")

echo "-- first run: an empty directory each time, everything typed, four new data files"
"$build/bench/runtimes" --fresh "$runs" "$scratch/case60-3.in" "$scratch/first" "${programs[@]}" |
  tee "$scratch/first.txt"
echo "-- second run: the four files read and confirmed"
"$build/bench/runtimes" "$runs" "$scratch/second.in" "$scratch/second" "${programs[@]}" | tee "$scratch/second.txt"
echo "   (load average after: $(cut -d ' ' -f 1-3 /proc/loadavg))"
awk -v base="$base_rev" 'NR == 3 { b = $2 } NR == 4 { printf "first run:  plyfail / %s = %.2f (target <= 0.5: %s); plyfail / floor = %.2f\n",
       base, $2 / b, ($2 / b <= 0.5 ? "met" : "MISSED"), $8 }' "$scratch/first.txt"
awk 'NR == 4 { printf "second run: plyfail / floor = %.2f (target <= 1.5: %s)\n", $8, ($8 <= 1.5 ? "met" : "MISSED") }' \
  "$scratch/second.txt"

echo
echo "== progressive failure analysis of 60 plies, the two builds taken in turn (3 rounds of 5 repetitions)"
for round in 1 2 3; do
  for side in base new; do
    program="$build/bench/plyfail-bench"
    [ "$side" = base ] && program="$base/bench/plyfail-bench"
    "$program" --benchmark_filter='BM_ProgressiveFailure' --benchmark_repetitions=5 \
      --benchmark_format=csv 2>/dev/null | sed "s/^/$side,/" >>"$scratch/analysis.csv"
  done
done
# Every single repetition (not the aggregates) of each criterion and build;
# the median of the 15.
awk -F, -v base="$base_rev" '
  $2 == "name" { for (i = 1; i <= NF; i++) column[$i] = i }
  $2 ~ /^"BM_ProgressiveFailure\/criterion:[123]"$/ {
    c = substr($2, length($2) - 1, 1)
    n[$1, c]++; t[$1, c, n[$1, c]] = $column["real_time"]
    if ($1 == "new") { records[c] = $column["records"]; steps[c] = $column["steps"] }
  }
  function median(side, c,   k, i, j, v, tmp) {
    k = n[side, c]
    for (i = 1; i <= k; i++) v[i] = t[side, c, i]
    for (i = 1; i <= k; i++) for (j = i + 1; j <= k; j++) if (v[j] < v[i]) { tmp = v[i]; v[i] = v[j]; v[j] = tmp }
    return v[int((k + 1) / 2)]
  }
  END {
    name[1] = "max stress"; name[2] = "Tsai-Hill"; name[3] = "Tsai-Wu"
    printf "%-12s%12s%12s%10s%9s%7s  target >= 3x\n", "criterion", base "_us", "plyfail_us", "speed-up", "records", "steps"
    for (c = 1; c <= 3; c++) {
      b = median("base", c); p = median("new", c)
      printf "%-12s%12.1f%12.1f%9.2fx%9d%7d  %s\n", name[c], b, p, b / p, records[c], steps[c], (b / p >= 3 ? "met" : "MISSED")
    }
  }' "$scratch/analysis.csv"
