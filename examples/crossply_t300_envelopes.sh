#!/usr/bin/env bash
# Failure envelopes of the T300/5208 [0/90/0]s cross-ply cooled from 177 C
# to -40 C, maximum stress: writes the four data files with plyfail (the
# answers of crossply_t300_thermal_cracking.in), then the Nxx-Nyy and
# Nxx-Nxy envelopes with their tables, in the current directory.
#
#   bash examples/crossply_t300_envelopes.sh        (in an empty directory)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

plyfail < "$here/crossply_t300_thermal_cracking.in" > plyfail-console.txt

# The temperatures and the criterion of those answers.
options=(--criterion max-stress --stress-free-temperature 177 --service-temperature -40)
plyfail-envelope "${options[@]}" --csv envelope_nxx_nyy.csv -o envelope_nxx_nyy.svg
plyfail-envelope "${options[@]}" --plane Nxx,Nxy --csv envelope_nxx_nxy.csv -o envelope_nxx_nxy.svg
