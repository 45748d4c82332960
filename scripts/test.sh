#!/usr/bin/env bash
# Sets up, builds and runs every test twice: in the plain build and in a
# build with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=$(nproc)

bash "$root/scripts/setup.sh" "$root/build" -DPLYFAIL_WERROR=ON -DPLYFAIL_TESTS=ON
ctest --test-dir "$root/build" --no-tests=error --output-on-failure -j "$jobs"

bash "$root/scripts/setup.sh" "$root/build-sanitize" -DPLYFAIL_WERROR=ON -DPLYFAIL_TESTS=ON -DPLYFAIL_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$root/build-sanitize" --no-tests=error --output-on-failure -j "$jobs"
