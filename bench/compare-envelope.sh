#!/usr/bin/env bash
# Proves that a change left plyfail-envelope's results as they were: builds
# plyfail-envelope of BASE_REV and of the work tree, writes the four data
# files of the 60-ply case once (bench/case60.in), and compares byte for
# byte the CSV table and the SVG picture of its 360-direction envelope
# under each criterion, in three planes, on one thread and on two, and the
# two programs' statuses and messages.
#
#   bash bench/compare-envelope.sh [BASE_REV]    (default: the commit main points to)
#
# The builds go where compare.sh puts its own ($PLYFAIL_COMPARE_DIR,
# default build-compare/ in the work tree); the runs in a temporary
# directory under $TMPDIR. Prints the counts and exits 1 if any output
# differs (the runs are then kept).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
base_rev="${1:-main}"
work="${PLYFAIL_COMPARE_DIR:-$root/build-compare}"
mkdir -p "$work"
work=$(cd "$work" && pwd)

bash "$root/scripts/install-packages.sh"

base_build=$(bash "$root/bench/build-revision.sh" "$base_rev" "$work" plyfail-envelope)
cmake -S "$root" -B "$work/current" -DCMAKE_BUILD_TYPE=Release -DPLYFAIL_TESTS=OFF >/dev/null
cmake --build "$work/current" -j 2 --target plyfail plyfail-envelope >/dev/null

runs=$(mktemp -d)
mkdir -p "$runs/data"
(cd "$runs/data" && "$work/current/src/plyfail" <"$root/bench/case60.in" >/dev/null)

count=0
differing=()
for criterion in max-stress tsai-hill tsai-wu; do
  for plane in Nxx,Nyy Mxx,Myy Nxx,Mxy; do
    for threads in 1 2; do
      name="$criterion-${plane/,/-}-$threads"
      for side in base new; do
        program="$work/current/src/plyfail-envelope"
        [ "$side" = base ] && program="$base_build/src/plyfail-envelope"
        mkdir -p "$runs/$side/$name"
        status=0
        "$program" -C "$runs/data" --criterion "$criterion" --plane "$plane" --threads "$threads" \
          --stress-free-temperature 180 --service-temperature -40 --moisture 0.10 \
          --csv "$runs/$side/$name/envelope.csv" -o "$runs/$side/$name/envelope.svg" \
          >"$runs/$side/$name/stdout" 2>"$runs/$side/$name/stderr" || status=$?
        echo "$status" >"$runs/$side/$name/status"
      done
      count=$((count + 1))
      if ! diff -rq "$runs/base/$name" "$runs/new/$name" >/dev/null; then differing+=("$name"); fi
    done
  done
done

rows=$(cat "$runs"/base/*/envelope.csv | wc -l)
echo "envelopes of the 60-ply case (360 directions): 3 criteria x 3 planes x 1 and 2 threads, $rows CSV lines"
echo "compared per run: CSV, SVG, stdout, stderr, status; $base_rev against the work tree"
if [ "${#differing[@]}" -eq 0 ]; then
  echo "identical: $count of $count"
  rm -rf "$runs"
else
  echo "DIFFERENT: ${#differing[@]} of $count: ${differing[*]}"
  echo "(kept under $runs/base and $runs/new)"
  exit 1
fi
