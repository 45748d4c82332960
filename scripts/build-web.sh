#!/usr/bin/env bash
# Builds the browser version, a static site, into build-web/site/: the page,
# its scripts and styles, and every program in one WebAssembly module
# (Debian's Emscripten). Each stage that has work to do prints one line;
# the full output goes to build-web/build.log, shown only when a stage
# fails. Serve the site with any static server, for example
#   python3 -m http.server -d build-web/site
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir="$root/build-web"
mkdir -p "$build_dir"
log="$build_dir/build.log"
: >"$log"

stage() {
  local what="$1"
  shift
  echo "build-web: $what (log in ${log#"$PWD"/})" >&2
  if ! "$@" >>"$log" 2>&1; then
    echo "build-web: $what failed; its output follows" >&2
    cat "$log" >&2
    exit 1
  fi
}

packages=(emscripten cmake ninja-build libcli11-dev libeigen3-dev)
missing=$(dpkg-query -W -f='${Status}\n' "${packages[@]}" 2>/dev/null | grep -c "ok installed" || true)
if [ "$missing" != "${#packages[@]}" ]; then
  stage "installing missing packages" bash "$root/scripts/install-packages.sh" "${packages[@]}"
fi

# Emscripten's JavaScript optimiser needs Debian's acorn, which Debian's
# Node.js finds by itself and another build of Node.js finds here.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

if [ ! -f "$build_dir/build.ninja" ]; then
  # The toolchain's own search roots hide the system's package files, so the
  # two header libraries are named. CLI11's is replaced (web/cmake/).
  stage "configuring" emcmake cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DPLYFAIL_TESTS=OFF -DPLYFAIL_PYTHON=OFF -DPLYFAIL_PROGRAM_LINKING=shared \
    -DEigen3_DIR=/usr/share/eigen3/cmake -DCLI11_DIR="$root/web/cmake"
fi
stage "building" cmake --build "$build_dir" -j "${PLYFAIL_JOBS:-$(nproc)}" --target site
