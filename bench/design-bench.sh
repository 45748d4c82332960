#!/usr/bin/env bash
# plyfail-design's bounds against the program of an earlier commit (default:
# main), in the same run, on the bending panel of the README: T300/5208
# from examples/quasi_isotropic_t300_nxx.in (MPa, mm), first-ply failure under
# maximum stress, balanced, no more than 4 adjacent plies alike.
#
#   bash bench/design-bench.sh [BASE_REV] [--full] [--criteria C1,C2,...]
#
# Steps 1 and 2 are run under each criterion of --criteria (default
# max-stress; max-stress,tsai-wu,tsai-hill for the three with bounds).
# 1. --plies 24, Mxx=1200,Nyy=200, one thread: both programs, CPU time
#    (user + system, steadier than wall time on a shared machine) and wall
#    time; every CSV column that both print must agree on every row.
# 2. --plies 28, 32, 40 and the fewest plies for Mxx=2600,Nyy=200 and
#    Mxx=6000,Nyy=400, two threads, the default 60 s limit: this program
#    only; each must end with status 0.
# 3. --part I/N for N = 1, 2, 3, 7, merged: the same bytes as one run.
# With --full, --plies 28 also against the earlier program without a time
# limit (minutes): the same columns again.
#
# Builds the earlier program with bench/build-revision.sh (in
# ${TMPDIR:-/tmp}/plyfail-revisions) and uses this tree's from build/
# (scripts/setup.sh run plyfail plyfail-design).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
base=main
full=0
criteria=max-stress
while (($#)); do
  case "$1" in
    --full) full=1 ;;
    --criteria)
      criteria="$2"
      shift
      ;;
    *) base="$1" ;;
  esac
  shift
done

bash "$root/scripts/setup.sh" run plyfail plyfail-design
new="$root/build/src/plyfail-design"
old="$(bash "$root/bench/build-revision.sh" "$base" "${TMPDIR:-/tmp}/plyfail-revisions" plyfail-design)/src/plyfail-design"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$root/build/src/plyfail" <"$root/examples/quasi_isotropic_t300_nxx.in" >/dev/null
failed=0

# Runs a program; prints "CPU_SECONDS WALL_SECONDS STATUS"; output to $1.
timed() {
  local out="$1"
  shift
  local status=0 TIMEFORMAT='%U %S %R'
  { time "$@" >"$out" 2>/dev/null || status=$?; } 2>"$work/time"
  read -r user system wall <"$work/time"
  echo "$(calc "$user + $system") $wall $status"
}

calc() { /usr/bin/python3 -c "print(round($1, 2))"; }

# The CSV columns that both tables have, row by row.
same_columns() {
  /usr/bin/python3 - "$1" "$2" <<'PY'
import csv, sys
def table(path):
    rows = [r for r in csv.reader(l for l in open(path) if not l.startswith("#"))]
    return rows[0], rows[1:]
(ha, ra), (hb, rb) = table(sys.argv[1]), table(sys.argv[2])
common = [h for h in ha if h in hb]
pick = lambda header, rows: [[r[header.index(h)] for h in common] for r in rows]
same = pick(ha, ra) == pick(hb, rb) and len(ra) > 0
print(f"{len(ra)} rows, columns {' '.join(common)}: {'the same' if same else 'DIFFERENT'}")
sys.exit(0 if same else 1)
PY
}

for criterion in ${criteria//,/ }; do
problem=(--criterion "$criterion" --balanced --max-run 4)
echo "#### criterion $criterion"
echo "== --plies 24, Mxx=1200,Nyy=200, one thread (CPU s, wall s, status)"
echo "  load average: $(cut -d" " -f1-3 /proc/loadavg)"
read -r oc ow os < <(timed old24.csv "$old" --load Mxx=1200,Nyy=200 "${problem[@]}" --plies 24 --threads 1 --csv - --time-limit 100000)
read -r nc nw ns < <(timed new24.csv "$new" --load Mxx=1200,Nyy=200 "${problem[@]}" --plies 24 --threads 1 --csv -)
echo "  $base: $oc s CPU, $ow s wall, status $os"
echo "  this:  $nc s CPU, $nw s wall, status $ns"
echo "  CPU time $(calc "$oc / max($nc, 0.01)") times less ($(calc "$ow / max($nw, 0.001)") in wall time; target 50)"
same_columns old24.csv new24.csv || failed=1

if ((full)); then
  echo "== --plies 28 against $base without a time limit"
  read -r oc ow os < <(timed old28.csv "$old" --load Mxx=1200,Nyy=200 "${problem[@]}" --plies 28 --threads 2 --csv - --time-limit 100000)
  "$new" --load Mxx=1200,Nyy=200 "${problem[@]}" --plies 28 --threads 2 --csv - >new28.csv
  echo "  $base: $oc s CPU, $ow s wall, status $os"
  same_columns old28.csv new28.csv || failed=1
fi

echo "== settled within the default 60 s on two threads (CPU s, wall s, status)"
for case in "--plies 28" "--plies 32" "--plies 40" "--load2 Mxx=2600,Nyy=200" "--load2 Mxx=6000,Nyy=400"; do
  set -- $case
  if [ "$1" = --plies ]; then
    args=(--load Mxx=1200,Nyy=200 --plies "$2")
  else
    args=(--load "$2")
  fi
  read -r c w s < <(timed out.txt "$new" "${args[@]}" "${problem[@]}" --threads 2 --lang en)
  answer=$(grep -m1 '^1\. ' out.txt || true)
  echo "  ${args[*]}: $c s CPU, $w s wall, status $s (load average $(cut -d" " -f1 /proc/loadavg)); $answer"
  [ "$s" = 0 ] || failed=1
done

done
problem=(--criterion max-stress --balanced --max-run 4)

echo "== --part I/N merged against one run"
for case in "--plies 24" "--fewest Mxx=2600,Nyy=200"; do
  set -- $case
  if [ "$1" = --plies ]; then
    args=(--load Mxx=1200,Nyy=200 --plies "$2")
  else
    args=(--load "$2")
  fi
  "$new" "${args[@]}" "${problem[@]}" --threads 2 --csv - >one.csv
  "$new" "${args[@]}" "${problem[@]}" --threads 2 >one.txt
  for n in 1 2 3 7; do
    files=()
    for ((i = 1; i <= n; i++)); do
      "$new" "${args[@]}" "${problem[@]}" --threads 1 --part "$i/$n" >"part$i"
      files+=("part$i")
    done
    "$new" "${args[@]}" "${problem[@]}" --merge "${files[@]}" >merged.txt
    "$new" "${args[@]}" "${problem[@]}" --merge "${files[@]}" --csv - >merged.csv
    if cmp -s one.txt merged.txt && cmp -s one.csv merged.csv; then
      echo "  ${args[*]}, N = $n: the same bytes"
    else
      echo "  ${args[*]}, N = $n: DIFFERENT"
      failed=1
    fi
  done
done
exit "$failed"
