#!/usr/bin/env bash
# Sets up and builds one of the project's builds, quietly:
#
#   bash scripts/setup.sh PRESET [TARGET...]
#
# PRESET is a configure preset of CMakePresets.json: run (build/, the
# programs), tests (build-tests/) or sanitize (build-sanitize/). Each stage
# that has work to do (installing missing packages, configuring, building)
# prints one line on the error output; the stages' full output goes to
# BUILD_DIR/setup.log, which is shown only when a stage fails. With nothing
# to do it prints nothing. TARGETs limit the build (default: all).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
preset="${1:?usage: setup.sh PRESET [TARGET...]}"
shift

case "$preset" in
  run) build_dir="$root/build" ;;
  tests) build_dir="$root/build-tests" ;;
  sanitize) build_dir="$root/build-sanitize" ;;
  *)
    echo "setup: unknown preset '$preset' (run, tests or sanitize)" >&2
    exit 2
    ;;
esac

mkdir -p "$build_dir"
log="$build_dir/setup.log"
: >"$log"

# Runs a stage with its output in the log; announces it as "setup: WHAT"
# once a line of its output matches PATTERN (every line when PATTERN is
# empty), so that a stage with nothing to do stays silent.
stage() {
  local what="$1" pattern="$2"
  shift 2
  local status=0
  "$@" 2>&1 | {
    local announced=0 line
    while IFS= read -r line; do
      printf '%s\n' "$line" >>"$log"
      if ((!announced)) && { [ -z "$pattern" ] || [[ $line =~ $pattern ]]; }; then
        echo "setup: $what ($preset, log in ${log#"$PWD"/})" >&2
        announced=1
      fi
    done
  } || status=$?
  if ((status != 0)); then
    echo "setup: $what failed; its output follows" >&2
    cat "$log" >&2
    exit "$status"
  fi
}

# Every build takes the one package list (scripts/packages.txt).
stage "installing missing packages" "" bash "$root/scripts/install-packages.sh"

# Configure when the build directory has never been configured with this
# preset file; later changes to the CMakeLists are picked up by the build.
stamp="$build_dir/.configured-presets"
if ! cmp -s "$root/CMakePresets.json" "$stamp"; then
  # --fresh: the cache of a build directory made with an older preset file
  # may name another generator, which CMake would refuse to switch.
  stage "configuring" "" cmake --preset "$preset" --fresh -S "$root"
  cp "$root/CMakePresets.json" "$stamp"
fi

targets=()
for target in "$@"; do targets+=(--target "$target"); done
# A build with nothing to do prints only "Built target" lines.
stage "building" "Building|Linking|Generating|Re-running CMake|Configuring" \
  cmake --build "$build_dir" -j "${PLYFAIL_JOBS:-$(nproc)}" "${targets[@]}"
