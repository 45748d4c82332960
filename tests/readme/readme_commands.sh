#!/usr/bin/env bash
# Runs every command block of the READMEs as a new user would copy it, with
# the programs installed as scripts/install.sh installs them:
#
#   bash readme_commands.sh SOURCE_DIR BUILD_DIR FILE.md...
#
# A block is a fenced block whose info string is empty, sh, bash or shell,
# or an indented block; fenced blocks of any other kind (text, for output)
# are shown, not run. A block right after a line
#   <!-- not run by tests: REASON -->
# (blank lines may come between) is skipped: a set-up, a benchmark or a
# fuzzing session that a test cannot run unattended. The blocks of one file
# run in order in one shell, in a scratch directory that holds a copy of the
# source tree's tracked files (whatever else the user has made beside them,
# a run/ of the worked run or a build, stays out, and the commands write
# only into the copy), with HOME in the scratch directory and
# $HOME/.local/bin first on the PATH, as the README says; the programs are
# installed there from BUILD_DIR. A failing block fails the test with its
# file, line and output.
set -euo pipefail
source_dir=$(cd "$1" && pwd)
build_dir=$(cd "$2" && pwd)
shift 2

scratch=$(mktemp -d "${TMPDIR:-/tmp}/plyfail-readme-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export HOME="$scratch/home"
mkdir -p "$HOME"
cmake --install "$build_dir" --prefix "$HOME/.local" >"$scratch/install.log" 2>&1 || {
  cat "$scratch/install.log"
  exit 1
}
export PATH="$HOME/.local/bin:$PATH"

# Writes the runnable blocks of a Markdown file as one bash script; each
# block starts with a line that records where it comes from.
extract_blocks() {
  awk -v file="$1" '
    function start(line) { printf "block_at=\"%s:%d\"\n", file, line }
    BEGIN { skip = 0; fence = ""; previous_blank = 1 }
    fence != "" {
      if ($0 ~ "^" fence) { fence = ""; skip = 0; previous_blank = 0; next }
      if (run) print
      next
    }
    /^[ \t]*<!-- not run by tests: .*-->[ \t]*$/ { in_indented = 0; previous_blank = 0; skip = 1; next }
    /^(```|~~~)/ {
      fence = substr($0, 1, 3)
      info = substr($0, 4); gsub(/[ \t]/, "", info)
      run = !skip && (info == "" || info == "sh" || info == "bash" || info == "shell")
      if (run) start(NR)
      next
    }
    /^(    |\t)/ && (previous_blank || in_indented) {
      if (!in_indented) {
        in_indented = 1
        run = !skip
        if (run) start(NR)
      }
      if (run) { line = $0; sub(/^(    |\t)/, "", line); print line }
      next
    }
    /^[ \t]*$/ { previous_blank = 1; next }
    { previous_blank = 0; in_indented = 0; skip = 0 }
  ' "$1"
}

# Copies the files that git tracks in the source tree, as they are in the
# work tree, into DIR; without git (a source archive), every file but the
# build directories.
copy_tracked_files() {
  if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    (cd "$source_dir" && git ls-files -z | while IFS= read -r -d '' file; do
      if [ -e "$file" ]; then printf '%s\0' "$file"; fi
    done | tar --null -T - -cf -) | tar -x -C "$1"
  else
    (cd "$source_dir" && tar --exclude='./build*' --exclude=./.git -cf - .) | tar -x -C "$1"
  fi
}

status=0
for markdown in "$@"; do
  name=${markdown#"$source_dir"/}
  work="$scratch/work-${name//\//-}"
  mkdir -p "$work"
  copy_tracked_files "$work"
  {
    echo 'set -eo pipefail'
    echo 'trap '\''echo "README command block at $block_at failed" >&2'\'' ERR'
    extract_blocks "$markdown" | sed "s|^block_at=\"$source_dir/|block_at=\"|"
  } >"$scratch/blocks.sh"
  count=$(grep -c '^block_at=' "$scratch/blocks.sh" || true)
  if (cd "$work" && bash "$scratch/blocks.sh" </dev/null >"$scratch/output.log" 2>&1); then
    echo "$name: $count command blocks ran"
  else
    echo "$name: a command block failed; the blocks and their output follow"
    cat "$scratch/blocks.sh" "$scratch/output.log"
    status=1
  fi
done
exit "$status"
