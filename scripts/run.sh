#!/usr/bin/env bash
# Sets up and builds plyfail, then starts it in the current directory, where
# it reads and writes PROPERTY, FSTRS, REDUCE, LAMINATE and FAILURE.txt.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# The tests are not needed to run the program: test.sh builds them.
bash "$root/scripts/setup.sh" "$root/build" -DPLYFAIL_TESTS=OFF >&2
exec "$root/build/src/plyfail"
