#!/usr/bin/env bash
# The lightest T300/5208 panel for two in-plane load cases, cooled from its
# cure temperature (177 C) to 22 C: plyfail-design finds it (balanced, every
# angle at least 10 % of the plies, no more than 3 adjacent plies alike,
# an ultimate load of at least 1.5 times each load case, Tsai-Wu) and writes it to
# LAMINATE; plyfail-envelope then draws its Nxx-Nxy envelopes. The material
# files come from plyfail with the answers of quasi_isotropic_t300_nxx.in.
#
#   bash examples/design_t300_panel.sh        (in an empty directory)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

plyfail < "$here/quasi_isotropic_t300_nxx.in" > plyfail-console.txt

cooled=(--stress-free-temperature 177 --service-temperature 22)
plyfail-design --load Nxx=400,Nxy=120 --load Nyy=-150,Nxy=80 --require ultimate --safety-factor 1.5 \
  --balanced --min-share 10 --max-run 3 "${cooled[@]}" --lang en \
  --top 3 --csv design.csv --write-laminate | tee design.txt
plyfail-envelope "${cooled[@]}" --plane Nxx,Nxy --csv envelope.csv -o envelope.svg
