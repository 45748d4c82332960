#!/usr/bin/env bash
# Proves that a change left everything plyfail prints and writes as it was:
# builds the program of BASE_REV and the program of the work tree, runs both
# on the same answer scripts, each run in its own empty directory, and
# compares byte for byte the console transcript (standard output, standard
# error and exit status), FAILURE.txt and the four data files.
#
#   bash bench/compare.sh [BASE_REV] [RANDOM_CASES] [SEED]
#       (defaults: ed98da7, 3000, 1; the two builds in $PLYFAIL_COMPARE_DIR,
#        the cases run $PLYFAIL_COMPARE_JOBS at a time (default: the cores),
#        default build-compare/ in the work tree; the runs in a temporary
#        directory under $TMPDIR, which may be a tmpfs such as /dev/shm)
#
# The scripts:
#   - bench/case60.in under each criterion (1-3) and each growing resultant
#     (1-6): a first run typing everything, then a second run in the same
#     directory reading the four files and confirming them;
#   - every examples/*.in, first run and second run alike;
#   - RANDOM_CASES random laminates (bench/random_cases.cpp), each a first
#     run in an empty directory and a second run in the directory it left
#     (reading and confirming the files, or typing a new laminate over them).
# Prints the counts and exits 1 if any run differs (the differing files are
# listed and kept in the temporary directory).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
base_rev="${1:-ed98da7}"
random_cases="${2:-3000}"
seed="${3:-1}"
work="${PLYFAIL_COMPARE_DIR:-$root/build-compare}"
mkdir -p "$work"
work=$(cd "$work" && pwd)

bash "$root/scripts/install-packages.sh"

# The programs, each built from its own tree with its own CMake files, the
# way the project builds a release.
base_build=$(bash "$root/bench/build-revision.sh" "$base_rev" "$work" plyfail)
cmake -S "$root" -B "$work/current" -DCMAKE_BUILD_TYPE=Release -DPLYFAIL_TESTS=OFF >/dev/null
cmake --build "$work/current" -j 2 --target plyfail >/dev/null
base_program="$base_build/src/plyfail"
new_program="$work/current/src/plyfail"

g++ -std=c++20 -O2 -Wall -Wextra -o "$work/random_cases" "$root/bench/random_cases.cpp"

runs=$(mktemp -d)
scripts="$runs/scripts"
mkdir -p "$scripts"

# case60.in with another resultant and criterion: the resultant is the
# answer after the fourth section, the criterion the last value before the
# empty line that ends the closing pause.
case60_body=$(head -n -7 "$root/bench/case60.in")
for criterion in 1 2 3; do
  for resultant in 1 2 3 4 5 6; do
    name="case60-c$criterion-r$resultant"
    printf '%s\n%s\n180\n-40\n0.10\nS\n%s\n\n' "$case60_body" "$resultant" "$criterion" >"$scripts/$name.first"
    printf 'S\nS\nS\nS\nS\nS\nS\nS\n%s\n180\n-40\n0.10\nS\n%s\n\n' "$resultant" "$criterion" \
      >"$scripts/$name.second"
  done
done
for example in "$root"/examples/*.in; do
  name="example-$(basename "$example" .in)"
  cp "$example" "$scripts/$name.first"
  # The same load, environment and criterion, the four sections from the files.
  { printf 'S\nS\nS\nS\nS\nS\nS\nS\n'; grep -A 6 'stacking sequence correct' "$example" | tail -n 6 |
    sed 's/ .*//'; echo; } >"$scripts/$name.second"
done
"$work/random_cases" "$seed" "$random_cases" "$scripts"
if ! cmp -s "$scripts/case60-c1-r4.first" "$root/bench/case60.in"; then
  echo "compare.sh: case60.in no longer has the layout this script expects" >&2
  exit 2
fi

# One case with one program: the first run in an empty directory, then the
# second run in the directory it left; the transcript of each, the files
# after the first (the directory itself holds those after the second), and
# the names and permissions of everything each run left, hidden files too.
run_case() {
  local program=$1 dir=$2 name=$3
  mkdir -p "$dir/run" "$dir/first.files"
  cd "$dir/run" || return 1
  shopt -s nullglob dotglob
  local pass status files
  for pass in first second; do
    status=0
    timeout 60 "$program" <"$scripts/$name.$pass" >"../$pass.stdout" 2>"../$pass.stderr" || status=$?
    echo "$status" >"../$pass.status"
    files=(*)
    if ((${#files[@]})); then
      stat -c '%n %a' -- "${files[@]}" >"../$pass.listing"
      if [ "$pass" = first ]; then cp -p -- "${files[@]}" ../first.files/; fi
    fi
  done
  return 0
}
run_both() {
  (run_case "$base_program" "$runs/base/$1" "$1")
  (run_case "$new_program" "$runs/new/$1" "$1")
}
export -f run_case run_both
export scripts runs base_program new_program

names=()
for script in "$scripts"/*.first; do names+=("$(basename "$script" .first)"); done
jobs="${PLYFAIL_COMPARE_JOBS:-$(nproc)}"
echo "== running ${#names[@]} cases (first and second run each) with $base_rev and with the work tree, $jobs at a time"
printf '%s\n' "${names[@]}" | xargs -P "$jobs" -I{} bash -c 'run_both "$1"' _ {}

# Every file of every case must be there in both and equal.
differing=$( (diff -rq "$runs/base" "$runs/new" || true) | sed -E "s#^(Files|Only in) $runs/(base|new)/?##; s#[/: ].*##" |
  sort -u)
count_differing=$(printf '%s' "$differing" | grep -c . || true)

count() { printf '%s\n' "${names[@]}" | grep -c "$1" || true; }
failed_runs=$(cat "$runs"/base/*/*.status | grep -vc '^0$' || true)
records=$(cat "$runs"/base/*/run/FAILURE.txt 2>/dev/null | wc -l)
echo "cases: $(count '^case60-') of case60 (3 criteria x 6 resultants), $(count '^example-') examples," \
  "$(count '^[0-9]') random (seed $seed)"
echo "runs: $((2 * ${#names[@]})) per program ($failed_runs of them ended with a non-zero status); $records history lines after the second runs"
echo "compared per run: stdout, stderr, status, FAILURE.txt, PROPERTY, FSTRS, REDUCE, LAMINATE, file modes"
if [ "$count_differing" -eq 0 ]; then
  echo "identical: ${#names[@]} of ${#names[@]} cases"
  rm -rf "$runs"
else
  echo "DIFFERENT: $count_differing of ${#names[@]} cases:" $(printf '%s\n' "$differing" | head -n 20)
  echo "(kept under $runs/base and $runs/new)"
  exit 1
fi
