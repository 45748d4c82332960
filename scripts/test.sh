#!/usr/bin/env bash
# Sets up, builds and runs every test twice: in a plain build (build-tests/)
# and in a build with AddressSanitizer and UndefinedBehaviorSanitizer
# (build-sanitize/). The two builds compile at the same time, and each one's
# tests run as soon as it is built; build/, which run.sh uses, is left alone.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
jobs=$(nproc)

bash scripts/setup.sh tests
ctest --preset tests -j "$jobs"
bash scripts/setup.sh sanitize
ctest --preset sanitize -j "$jobs"
