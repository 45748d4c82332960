#!/usr/bin/env bash
# Sets up and builds the programs (in build/), then installs them into
# PREFIX/bin, by default ~/.local/bin:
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
echo "installed: $(sed -n 's|^-- \(Installing\|Up-to-date\): ||p' "$root/build/install.log" | tr '\n' ' ')"
case ":$PATH:" in
  *":$prefix/bin:"*) ;;
  *) echo "$prefix/bin is not on your PATH: add it with  export PATH=\"$prefix/bin:\$PATH\"" ;;
esac
