#!/usr/bin/env bash
# The README names every package that the set-up installs, so that a
# package added to scripts/packages.txt is added to the README's list too.
#
#   bash package_list_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
missing=()
while read -r package; do
  grep -qF "\`$package\`" "$source_dir/README.md" || missing+=("$package")
done < <(sed -e 's/#.*//' -e 's/[[:space:]]//g' -e '/^$/d' "$source_dir/scripts/packages.txt")
if ((${#missing[@]})); then
  echo "README.md does not list these packages of scripts/packages.txt: ${missing[*]}"
  exit 1
fi
