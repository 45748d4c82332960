#!/usr/bin/env bash
# Sets up, builds and runs every test in the plain build (build-tests/:
# Release, warnings as errors), the command to run after every change.
# Arguments go to ctest, e.g. -R plot to run the tests whose names match.
# scripts/test-sanitizers.sh runs the same tests under AddressSanitizer and
# UndefinedBehaviorSanitizer. build/, which run.sh and install.sh use, is
# left alone.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
bash scripts/setup.sh tests
ctest --preset tests -j "${PLYFAIL_JOBS:-$(nproc)}" "$@"
