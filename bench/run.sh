#!/usr/bin/env bash
# Measures plyfail: the progressive failure analysis of the 60-ply case
# under each criterion (Google Benchmark), and whole scripted runs of
# bench/case60.in against a C++ program that only prints one line (the
# process floor): median wall time, the ratio of the two, and peak RSS.
#
#   bash bench/run.sh [RUNS] [BUILD_DIR]     (defaults: 200, build-bench)
#
# Builds what is missing (Release, the product's flags, benchmarks on) and
# installs Debian's libbenchmark-dev first if it is not there. Prints the
# targets met and missed; exits non-zero only when something is broken, for
# example when the scripted run and the benchmarked analysis disagree.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
runs="${1:-200}"
build="${2:-$root/build-bench}"

bash "$root/scripts/install-packages.sh" g++ cmake make libbenchmark-dev

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DPLYFAIL_BENCH=ON -DPLYFAIL_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target plyfail plyfail-bench plyfail-floor runtimes case60-history >/dev/null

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
echo "== progressive failure analysis of 60 plies (median of 10 repetitions)"
"$build/bench/plyfail-bench" --benchmark_filter='BM_ProgressiveFailure' --benchmark_repetitions=10 \
  --benchmark_report_aggregates_only=true --benchmark_format=json >"$scratch/analysis.json"
python3 - "$scratch/analysis.json" <<'EOF'
import json, sys
report = json.load(open(sys.argv[1]))
print(f"{'criterion':<12}{'wall_us':>10}{'cpu_us':>10}{'records':>9}{'steps':>7}  target <= 50 us")
names = {1: "max stress", 2: "Tsai-Hill", 3: "Tsai-Wu"}
for b in report["benchmarks"]:
    if b.get("aggregate_name") != "median":
        continue
    criterion = int(b["run_name"].split(":")[-1])
    verdict = "met" if b["real_time"] <= 50 else "MISSED"
    print(f"{names[criterion]:<12}{b['real_time']:>10.1f}{b['cpu_time']:>10.1f}"
          f"{b['records']:>9.0f}{b['steps']:>7.0f}  {verdict}")
EOF

echo
echo "== whole scripted runs of case60.in, $runs each, floor and plyfail taken in turn"
for criterion in 1 2 3; do
  echo "-- criterion $criterion"
  "$build/bench/runtimes" "$runs" "$scratch/case60-$criterion.in" "$scratch" "$build/bench/plyfail-floor" \
    "$build/src/plyfail" | tee "$scratch/runs.txt"
  awk 'NR == 2 { floorPeak = $6 } NR == 3 {
         printf "   ratio %.2f (target <= 1.5: %s); peak RSS %+d KiB over the floor (target <= 2048: %s)\n",
           $8, ($8 <= 1.5 ? "met" : "MISSED"), $6 - floorPeak, ($6 - floorPeak <= 2048 ? "met" : "MISSED") }' \
    "$scratch/runs.txt"
done
