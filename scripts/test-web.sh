#!/usr/bin/env bash
# Builds the browser version (scripts/build-web.sh) and the native programs
# of the test build (build-tests/), then runs the browser tests of
# tests/web/ in Debian's Chromium, driven by playwright-core (from npm, at
# the version of tests/web/package-lock.json; it downloads no browser).
# Arguments go to node's test runner (e.g. --test-name-pattern=form).
# A screenshot of the page is left in build-web/artefacts/.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

packages=(chromium)
# npm comes with Debian's nodejs package as a package of its own, and with
# other builds of Node.js inside theirs.
command -v npm >/dev/null || packages+=(npm)
log="$root/build-web/test-web.log"
mkdir -p build-web
if ! bash scripts/install-packages.sh "${packages[@]}" >"$log" 2>&1; then
  echo "test-web: installing packages failed; the output follows" >&2
  cat "$log" >&2
  exit 1
fi
bash scripts/setup.sh tests plyfail plyfail-plot plyfail-envelope plyfail-laminate plyfail-design
bash scripts/build-web.sh

cd tests/web
stamp=node_modules/.installed-from-package-lock.json
if ! cmp -s package-lock.json "$stamp" 2>/dev/null; then
  echo "test-web: installing playwright-core (log in ${log#"$PWD"/})" >&2
  npm ci --no-audit --no-fund --ignore-scripts >>"$log" 2>&1 || {
    cat "$log" >&2
    exit 1
  }
  cp package-lock.json "$stamp"
fi
node --test --test-concurrency=1 --test-reporter=spec "$@"
