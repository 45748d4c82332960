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
#     turn, the median of every repetition;
#   - the whole plyfail-envelope process drawing the 360-direction envelope
#     of the same laminate on one thread, CSV and SVG written, under maximum
#     stress and under Tsai-Wu, against plyfail-envelope of ENVELOPE_BASE_REV,
#     the programs taken in turn, RUNS / 5 each, medians.
#
#   bash bench/run.sh [RUNS] [BUILD_DIR] [BASE_REV] [ENVELOPE_BASE_REV]
#       (defaults: 200, build-bench, ed98da7, 47d3d8d)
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
envelope_base_rev="${4:-47d3d8d}"
mkdir -p "$build"
# Absolute, since the runs below start in other directories.
build=$(cd "$build" && pwd)

bash "$root/scripts/install-packages.sh"

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DPLYFAIL_BENCH=ON -DPLYFAIL_TESTS=OFF >/dev/null
cmake --build "$build" -j 2 --target plyfail plyfail-envelope plyfail-bench plyfail-floor plyfail-floor-static \
  runtimes case60-history >/dev/null
base=$(bash "$root/bench/build-revision.sh" "$base_rev" "$build/revisions" plyfail plyfail-bench)
envelope_base=$(bash "$root/bench/build-revision.sh" "$envelope_base_rev" "$build/revisions" plyfail-envelope)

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
# The floor is the dynamically linked C++ program that the targets were
# set against; the statically linked one shows what is left of it without
# the dynamic loader.
programs=("floor=$build/bench/plyfail-floor" "floor-static=$build/bench/plyfail-floor-static"
  "$base_rev=$base/src/plyfail" "plyfail=$build/src/plyfail")

echo "-- first run: an empty directory each time, everything typed, four new data files"
"$build/bench/runtimes" --fresh "$runs" "$scratch/case60-3.in" "$scratch/first" "${programs[@]}" |
  tee "$scratch/first.txt"
echo "-- second run: the four files read and confirmed"
"$build/bench/runtimes" "$runs" "$scratch/second.in" "$scratch/second" "${programs[@]}" | tee "$scratch/second.txt"
echo "   (load average after: $(cut -d ' ' -f 1-3 /proc/loadavg))"
awk -v base="$base_rev" 'NR == 3 { s = $2 } NR == 4 { b = $2 } NR == 5 {
       printf "first run:  plyfail / %s = %.2f (target <= 0.5: %s); plyfail / floor = %.2f, / static floor = %.2f\n",
         base, $2 / b, ($2 / b <= 0.5 ? "met" : "MISSED"), $8, $2 / s }' "$scratch/first.txt"
awk 'NR == 3 { s = $2 } NR == 5 {
       printf "second run: plyfail / floor = %.2f (target <= 1.5: %s), / static floor = %.2f\n", $8,
         ($8 <= 1.5 ? "met" : "MISSED"), $2 / s }' "$scratch/second.txt"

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
# the median of the 15, of the wall time and of the CPU time. On a machine
# that others share the wall time also counts the time the benchmark waited
# for a core, so the verdict goes by the CPU time (on a quiet machine the
# two agree).
awk -F, -v base="$base_rev" '
  $2 == "name" { for (i = 1; i <= NF; i++) { gsub(/"/, "", $i); column[$i] = i } }
  $2 ~ /^"BM_ProgressiveFailure\/criterion:[123]"$/ {
    c = substr($2, length($2) - 1, 1)
    n[$1, c]++; wall[$1, c, n[$1, c]] = $column["real_time"]; cpu[$1, c, n[$1, c]] = $column["cpu_time"]
    if ($1 == "new") { records[c] = $column["records"]; steps[c] = $column["steps"] }
  }
  function median(times, side, c,   k, i, j, v, tmp) {
    k = n[side, c]
    for (i = 1; i <= k; i++) v[i] = times[side, c, i]
    for (i = 1; i <= k; i++) for (j = i + 1; j <= k; j++) if (v[j] < v[i]) { tmp = v[i]; v[i] = v[j]; v[j] = tmp }
    return v[int((k + 1) / 2)]
  }
  END {
    name[1] = "max stress"; name[2] = "Tsai-Hill"; name[3] = "Tsai-Wu"
    printf "%-11s %17s %17s %17s %8s %6s\n", "criterion", "wall_us: " base, "plyfail", "speed-up", "records", "steps"
    for (c = 1; c <= 3; c++) {
      bw = median(wall, "base", c); pw = median(wall, "new", c); bc = median(cpu, "base", c); pc = median(cpu, "new", c)
      printf "%-11s %8.1f (cpu %5.1f) %8.1f (cpu %5.1f) %5.2fx (cpu %5.2fx) %5d %6d  target >= 3x: %s\n", name[c], bw, bc, pw, pc,
        bw / pw, bc / pc, records[c], steps[c], (bc / pc >= 3 ? "met" : "MISSED")
    }
  }' "$scratch/analysis.csv"

echo
envelope_runs=$(((runs + 4) / 5))
echo "== plyfail-envelope: the 360-direction Nxx-Nyy envelope of the 60-ply case, one thread, CSV and SVG written;"
echo "   $envelope_runs runs each, the programs taken in turn (load average before: $(cut -d ' ' -f 1-3 /proc/loadavg))"
mkdir -p "$scratch/envelope"
(cd "$scratch/envelope" && "$build/src/plyfail" <"$root/bench/case60.in" >/dev/null)
# runtimes starts programs without arguments: each measured command is a
# two-line script (the shell's own start is in every figure alike).
envelope_programs=("floor-static=$build/bench/plyfail-floor-static")
for criterion in max-stress tsai-wu; do
  for side in base new; do
    program="$build/src/plyfail-envelope"
    [ "$side" = base ] && program="$envelope_base/src/plyfail-envelope"
    printf '#!/bin/sh\nexec "%s" --criterion %s --threads 1 --stress-free-temperature 180 --service-temperature -40 --moisture 0.10 --csv %s.csv -o %s.svg\n' \
      "$program" "$criterion" "$side-$criterion" "$side-$criterion" >"$scratch/$side-$criterion"
    chmod +x "$scratch/$side-$criterion"
    envelope_programs+=("$side-$criterion=$scratch/$side-$criterion")
  done
done
"$build/bench/runtimes" "$envelope_runs" /dev/null "$scratch/envelope" "${envelope_programs[@]}" |
  tee "$scratch/envelope.txt"
echo "   (load average after: $(cut -d ' ' -f 1-3 /proc/loadavg))"
for criterion in max-stress tsai-wu; do
  if ! cmp -s "$scratch/envelope/base-$criterion.csv" "$scratch/envelope/new-$criterion.csv"; then
    echo "$criterion: the two programs' envelopes differ" >&2
    exit 1
  fi
done
awk -v base="$envelope_base_rev" '$1 ~ /^(base|new)-/ { wall[$1] = $2; cpu[$1] = $5 }
  END {
    for (k = 1; k <= 2; k++) {
      c = (k == 1 ? "max-stress" : "tsai-wu")
      bw = wall["base-" c]; nw = wall["new-" c]; bc = cpu["base-" c]; nc = cpu["new-" c]
      printf "%-10s %s %6.1f ms (cpu %5.1f), plyfail-envelope %6.1f ms (cpu %5.1f): %4.2fx (cpu %4.2fx)  target >= 2x: %s\n",
        c, base, bw / 1000, bc / 1000, nw / 1000, nc / 1000, bw / nw, bc / nc, (bc / nc >= 2 ? "met" : "MISSED")
    }
  }' "$scratch/envelope.txt"
