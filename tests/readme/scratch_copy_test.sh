#!/usr/bin/env bash
# The README-commands test leaves the user's tree alone. A source tree with
# a run/ and a file of the user's beside its tracked files, and a README
# whose block makes run/ and writes in it, as the worked run does: the
# block must run in a copy of the tracked files, see none of the user's,
# and leave the user's run/ as it was.
#
#   bash scratch_copy_test.sh README_TEST_SCRIPT BUILD_DIR
set -euo pipefail
script=$1
build_dir=$2
source=$(mktemp -d "${TMPDIR:-/tmp}/plyfail-user-tree-XXXXXX")
trap 'rm -rf "$source"' EXIT

cat >"$source/README.md" <<'MARKDOWN'
```sh
mkdir run && cd run
echo theirs > FAILURE.txt
test -f ../tracked.txt
test ! -e ../untracked.txt
```
MARKDOWN
echo tracked >"$source/tracked.txt"
git -C "$source" init -q
git -C "$source" add README.md tracked.txt
mkdir "$source/run"
echo mine >"$source/run/FAILURE.txt"
echo untracked >"$source/untracked.txt"

bash "$script" "$source" "$build_dir" "$source/README.md"
if [ "$(cat "$source/run/FAILURE.txt")" != mine ] || [ "$(ls -A "$source/run")" != FAILURE.txt ]; then
  echo "the README's block wrote into the user's run/: $(ls -A "$source/run")"
  exit 1
fi
