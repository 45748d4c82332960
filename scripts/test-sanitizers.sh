#!/usr/bin/env bash
# Sets up, builds and runs every test under AddressSanitizer and
# UndefinedBehaviorSanitizer (build-sanitize/: Debug, warnings as errors,
# any finding ends the test), the check to run before a change lands; it
# compiles everything a second time, with the sanitizers, and its tests take
# several times as long as those of scripts/test.sh. Arguments go to ctest.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
bash scripts/setup.sh sanitize
ctest --preset sanitize -j "${PLYFAIL_JOBS:-$(nproc)}" "$@"
