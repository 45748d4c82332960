#!/usr/bin/env bash
# Sets up, builds and runs every test twice: in a plain build (build-tests/)
# and in a build with AddressSanitizer and UndefinedBehaviorSanitizer
# (build-sanitize/). The plain build's tests run while the sanitizer build
# compiles (many of them wait on the programs they start, which leaves the
# processors free); their report follows once the build is done. build/,
# which run.sh and install.sh use, is left alone.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
jobs=$(nproc)

bash scripts/setup.sh tests
plain_log="$root/build-tests/ctest.log"
ctest --preset tests -j "$jobs" >"$plain_log" 2>&1 &
plain_tests=$!

sanitize_status=0
bash scripts/setup.sh sanitize || sanitize_status=$?
plain_status=0
wait "$plain_tests" || plain_status=$?
cat "$plain_log"
((sanitize_status == 0)) || exit "$sanitize_status"

sanitize_tests_status=0
ctest --preset sanitize -j "$jobs" || sanitize_tests_status=$?
((plain_status == 0 && sanitize_tests_status == 0))
