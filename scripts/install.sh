#!/usr/bin/env bash
# Sets up and builds the programs (in build/), then installs them into
# PREFIX/bin, by default ~/.local/bin, and the Python module where the
# Python it is built for looks for modules (or says what to add to
# PYTHONPATH when it does not look there):
#
#   bash scripts/install.sh [PREFIX]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
prefix="${1:-$HOME/.local}"
bash "$root/scripts/setup.sh" run
cmake --install "$root/build" --prefix "$prefix" >"$root/build/install.log" 2>&1 || {
  cat "$root/build/install.log" >&2
  exit 1
}
echo "installed: $(sed -n 's/^-- \(Installing\|Up-to-date\): //p' "$root/build/install.log" | tr '\n' ' ')"
case ":$PATH:" in
  *":$prefix/bin:"*) ;;
  *) echo "$prefix/bin is not on your PATH: add it with  export PATH=\"$prefix/bin:\$PATH\"" ;;
esac

# The Python module: whether the interpreter it is built for finds it where
# it went (the user's site-packages does only once it exists; another
# prefix's never does).
module=$(sed -n 's/^-- \(Installing\|Up-to-date\): \(.*\/plyfail\.cpython[^/]*\.so\)$/\2/p' "$root/build/install.log")
python=$(sed -n 's/^Python3_EXECUTABLE:[A-Z]*=//p' "$root/build/CMakeCache.txt")
if [ -n "$module" ] && [ -n "$python" ]; then
  site=$(dirname "$module")
  if ! "$python" -c 'import os, sys
sys.exit(0 if os.path.realpath(sys.argv[1]) in {os.path.realpath(p) for p in sys.path} else 1)' "$site"; then
    echo "$site is not on the module path of $python: add it with  export PYTHONPATH=\"$site\${PYTHONPATH:+:\$PYTHONPATH}\""
  fi
  # A python3 found first on the PATH (a version manager's, say) may be
  # another interpreter, without NumPy or of another version.
  if [ "$(command -v python3 || true)" != "$python" ]; then
    echo "the module plyfail is built for $python: run your scripts with it (python3 on your PATH is $(command -v python3 || echo missing))"
  fi
fi
