#!/usr/bin/env bash
# Builds plyfail as it was at a commit, from that commit's own sources and
# CMake files, the way the project builds a release, for comparisons with
# the work tree (compare.sh, run.sh).
#
#   bash bench/build-revision.sh REV DIR [TARGET...]    (default target: plyfail)
#
# The sources go to DIR/<commit hash>/src and the build to
# DIR/<commit hash>/build; a second call reuses them. Prints the build
# directory. The benchmarks are configured in as well when a target of
# bench/ is asked for.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
rev="$1"
mkdir -p "$2"
dir=$(cd "$2" && pwd)
shift 2
targets=("${@:-plyfail}")

hash=$(git -C "$root" rev-parse --verify "$rev^{commit}")
tree="$dir/$hash"
if [ ! -f "$tree/src/CMakeLists.txt" ]; then
  rm -rf "$tree"
  mkdir -p "$tree/src"
  git -C "$root" archive "$hash" | tar -x -C "$tree/src"
fi
bench=OFF
for target in "${targets[@]}"; do
  case "$target" in plyfail-bench | envelope-bench | plyfail-floor | plyfail-floor-static | runtimes | case60-history) bench=ON ;; esac
done
cmake -S "$tree/src" -B "$tree/build" -DCMAKE_BUILD_TYPE=Release -DPLYFAIL_TESTS=OFF -DPLYFAIL_BENCH="$bench" \
  >/dev/null
cmake --build "$tree/build" -j 2 --target "${targets[@]}" >/dev/null
echo "$tree/build"
