#!/usr/bin/env bash
# Proves that a change left everything plyfail-design, plyfail-laminate,
# plyfail-envelope and the module plyfail print and write as it was: builds
# them at BASE_REV and in the work tree, runs both on the same cases, each
# case in its own directory holding only the data files it is given, and
# compares byte for byte, step by step, the standard output, the standard
# error and the exit status, then every file the case leaves (CSV tables,
# LAMINATE, parts, carpets and envelopes with their pictures, the module's
# results) with its name and permissions.
#
#   bash bench/compare-design.sh [BASE_REV] [RANDOM_PROBLEMS] [SEED]
#       (defaults: 02108a7, 250, 1; the builds in $PLYFAIL_COMPARE_DIR,
#        default build-compare/ in the work tree; the cases run
#        $PLYFAIL_COMPARE_JOBS at a time (default 4); the runs in a temporary
#        directory under $TMPDIR, kept when they differ or when
#        PLYFAIL_COMPARE_KEEP is set; with PLYFAIL_COMPARE_TWICE set, the
#        work tree's build against itself, which shows that nothing that
#        varies from run to run is left unmasked)
#
# The cases (bench/design_cases.py writes them): the design's benchmark
# problems (bench/design-bench.sh) and their parts merged, the examples of
# README.md and the manual in both languages, text and CSV, refused command
# lines and parts, RANDOM_PROBLEMS random design problems, as many random
# plyfail-laminate runs (at least 100) and a fifth of that of
# plyfail-envelope, and the module on RANDOM_PROBLEMS / 2.5 random problems,
# at least 50 (bench/module_cases.py, ten per case). The data files: those plyfail
# writes for the examples/*.in (the base build's plyfail), and random
# materials written by the base build's module.
#
# Nothing in the programs' output varies from run to run (they are not on a
# terminal, so the design prints no progress line, and it prints no times);
# the one thing masked is in module_cases.py, which leaves out the module's
# Design.seconds and, for a search on several threads, Design.analyses.
# Parts are searched on one thread, since a part holds its count of
# analyses: revisions before the counts per chunk were made independent of
# the threads (02108a7 among them) vary there from run to run.
#
# Some random problems are searched twice, on other numbers of threads, and
# some in parts beside one run: those must give the same bytes within each
# build.
#
# Prints the counts per kind and exits 1 if any case differs (those cases
# are listed and kept in the temporary directory).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
base_rev="${1:-02108a7}"
random_problems="${2:-250}"
seed="${3:-1}"
work="${PLYFAIL_COMPARE_DIR:-$root/build-compare}"
mkdir -p "$work"
work=$(cd "$work" && pwd)
targets=(plyfail plyfail-design plyfail-laminate plyfail-envelope plyfail_python)

bash "$root/scripts/install-packages.sh" >/dev/null

cmake -S "$root" -B "$work/current" -DCMAKE_BUILD_TYPE=Release -DPLYFAIL_TESTS=OFF >/dev/null
cmake --build "$work/current" -j 2 --target "${targets[@]}" >/dev/null
new_build="$work/current"
if [ -n "${PLYFAIL_COMPARE_TWICE:-}" ]; then
  base_rev="the work tree (twice)"
  base_build="$new_build"
else
  base_build=$(bash "$root/bench/build-revision.sh" "$base_rev" "$work" "${targets[@]}")
fi

runs=$(mktemp -d)
cases="$runs/cases"
data_dirs="$runs/data"
mkdir -p "$data_dirs" "$runs/times"
for example in "$root"/examples/*.in; do
  mkdir -p "$data_dirs/$(basename "$example" .in)"
  (cd "$data_dirs/$(basename "$example" .in)" && "$base_build/src/plyfail" <"$example" >/dev/null && rm -f FAILURE.txt)
done
laminate_runs=$((random_problems < 100 ? 100 : random_problems))
module_files=$((random_problems / 25 < 5 ? 5 : random_problems / 25))
PYTHONPATH="$base_build/python" PYTHONDONTWRITEBYTECODE=1 /usr/bin/python3 "$root/bench/design_cases.py" "$seed" \
  "$random_problems" "$laminate_runs" "$module_files" "$runs"

# One case with one build, in $dir/run: each step's standard output, error
# and status beside it, numbered, with the names and permissions of what
# the run directory holds after the step, hidden files too. The steps
# (data, run, run_to, same_steps) are called by the case's script.
# shellcheck disable=SC2317
run_case() {
  local build=$1 dir=$2 name=$3 step=0
  mkdir -p "$dir/run"
  cd "$dir/run" || return 1
  shopt -s nullglob dotglob
  data() { cp -p -- "$data_dirs/$1"/* .; }
  run_to() {
    local out=$1 which=$2 status=0 command listing
    shift 2
    case "$which" in
      design | laminate | envelope) command=("$build/src/plyfail-$which") ;;
      module) command=(/usr/bin/python3 "$root/bench/$1") && shift ;;
      *) echo "compare-design.sh: $name: no program $which" >&2 && return 1 ;;
    esac
    step=$((step + 1))
    PYTHONPATH="$build/python" timeout 300 "${command[@]}" "$@" </dev/null >"$out" 2>"../$step.stderr" ||
      status=$?
    echo "$status" >"../$step.status"
    listing=(*)
    if ((${#listing[@]})); then stat -c '%n %a' -- "${listing[@]}" >"../$step.listing"; fi
  }
  run() { run_to "../$((step + 1)).stdout" "$@"; }
  # Steps A and B (default: the last two) gave the same bytes: the same
  # problem on other threads, or one run and its parts merged.
  same_steps() {
    local a=${1:-$((step - 1))} b=${2:-$step}
    if cmp -s "../$a.stdout" "../$b.stdout" && cmp -s "../$a.stderr" "../$b.stderr" &&
      cmp -s "../$a.status" "../$b.status"; then
      echo "steps $a and $b: same" >>../same
    else
      echo "steps $a and $b: DIFFERENT" >>../same
    fi
  }
  # shellcheck disable=SC1090
  source "$cases/$name.case"
}
run_both() {
  local start=$EPOCHREALTIME
  (run_case "$base_build" "$runs/base/$1" "$1")
  (run_case "$new_build" "$runs/new/$1" "$1")
  awk -v a="$start" -v b="$EPOCHREALTIME" -v name="$1" 'BEGIN { printf "%.1f %s\n", b - a, name }' \
    >"$runs/times/$1"
}
export -f run_case run_both
export root cases data_dirs runs base_build new_build

names=()
for case in "$cases"/*.case; do names+=("$(basename "$case" .case)"); done
jobs="${PLYFAIL_COMPARE_JOBS:-4}"
echo "== running ${#names[@]} cases with $base_rev and with the work tree, $jobs at a time"
start=$SECONDS
printf '%s\n' "${names[@]}" | xargs -P "$jobs" -I{} bash -c 'run_both "$1"' _ {}

differing=$( (diff -rq "$runs/base" "$runs/new" || true) |
  sed -E "s#^(Files|Only in) $runs/(base|new)/?##; s#[/: ].*##" | sort -u)
count_differing=$(printf '%s' "$differing" | grep -c . || true)

count() { printf '%s\n' "${names[@]}" | grep -c "^$1" || true; }
steps=$(find "$runs/base" -name '*.status' | wc -l)
failed=$(cat "$runs"/base/*/*.status | grep -vc '^0$' || true)
left=$(find "$runs/base" -path '*/run/*' -type f | wc -l)
echo "cases: $(count bench-) benchmark, $(count readme-) from the README and manual, $(count invalid-) refused," \
  "$(count design-) random designs, $(count laminate-) random laminate reports, $(count envelope-) random envelopes," \
  "$(count module-) of the module (10 problems each) (seed $seed)"
echo "steps: $steps per build ($failed of them with a non-zero status); $left files left in the run directories"
echo "statuses of the steps: $(cat "$runs"/base/*/*.status | sort -n | uniq -c |
  awk '{ printf "%s%s x %s", (NR > 1 ? ", " : ""), $1, $2 }')"
same_checked=$(cat "$runs"/new/*/same 2>/dev/null | wc -l)
same_differing=$( (grep -l DIFFERENT "$runs"/new/*/same || true) | xargs -r -n1 dirname | xargs -r -n1 basename)
echo "within the work tree's build: $same_checked pairs of steps that must agree (other threads, parts merged)," \
  "$(printf '%s' "$same_differing" | grep -c . || true) of them differing"
echo "compared per step: stdout, stderr, status, the files and their modes; $((SECONDS - start)) s for the runs;" \
  "the slowest cases (both builds, s): $(cat "$runs"/times/* | sort -rn | head -n 3 | tr '\n' ' ')"
if [ -n "$same_differing" ]; then
  echo "NOT THE SAME within a build: $(printf '%s\n' "$same_differing" | tr '\n' ' ')"
  echo "(kept under $runs/new)"
  exit 1
fi
if [ "$count_differing" -eq 0 ]; then
  echo "identical: ${#names[@]} of ${#names[@]} cases"
  if [ -n "${PLYFAIL_COMPARE_KEEP:-}" ]; then echo "(kept under $runs)"; else rm -rf "$runs"; fi
else
  echo "DIFFERENT: $count_differing of ${#names[@]} cases: $(printf '%s\n' "$differing" | head -n 40 | tr '\n' ' ')"
  echo "(kept under $runs/base and $runs/new)"
  exit 1
fi
