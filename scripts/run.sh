#!/usr/bin/env bash
# Sets up and builds plyfail (in build/), then starts it in the current
# directory, where it reads and writes PROPERTY, FSTRS, REDUCE, LAMINATE and
# FAILURE.txt. Arguments go to plyfail (--help, --version).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/scripts/setup.sh" run plyfail
exec "$root/build/src/plyfail" "$@"
