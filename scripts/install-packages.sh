#!/usr/bin/env bash
# Installs, from Debian's packages, those of the named packages that are not
# installed yet, and nothing else that it can avoid: no recommended packages,
# and no upgrade of a package that is already there. Does nothing, and asks
# no server, when all are installed. Prints apt's output; the set-up scripts
# keep it in their log.
#
# Why versions are chosen here: a missing package whose sibling from the same
# source is installed (librsvg2-bin beside librsvg2-2, say) depends on that
# sibling at its own exact version, so installing the newest candidate
# upgrades the sibling. Of the versions the archive offers, the newest one
# whose installation upgrades nothing is taken instead.
set -euo pipefail

missing=()
for package in "$@"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" || missing+=("$package")
done
((${#missing[@]})) || exit 0

run_as_root=(env DEBIAN_FRONTEND=noninteractive)
[ "$(id -u)" -eq 0 ] || run_as_root=(sudo env DEBIAN_FRONTEND=noninteractive)
apt_options=(-y -q --no-install-recommends)

"${run_as_root[@]}" apt-get update -q

# The packages that installing "$@" would upgrade, one a line (apt's
# simulation marks them "Inst NAME [INSTALLED-VERSION] ...").
upgrades_for() {
  apt-get install -s "${apt_options[@]}" "$@" 2>/dev/null | awk '$1 == "Inst" && $3 ~ /^\[/ {print $2}'
}

chosen=()
for package in "${missing[@]}"; do
  choice="$package"
  if [ -n "$(upgrades_for "${chosen[@]}" "$package")" ]; then
    choice=""
    while read -r version; do
      if [ -z "$(upgrades_for "${chosen[@]}" "$package=$version")" ]; then
        choice="$package=$version"
        break
      fi
    done < <(apt-cache madison "$package" | awk -F'|' '{gsub(/ /, "", $2); print $2}')
    if [ -z "$choice" ]; then
      # Left out rather than failing the whole set-up: what needs it says
      # so later (a test that needs a tool skips, naming the package).
      echo "install-packages: every version of $package would upgrade installed packages:" >&2
      upgrades_for "${chosen[@]}" "$package" >&2
      echo "install-packages: $package left out; install it by hand (apt-get install $package) if that is acceptable" >&2
      continue
    fi
  fi
  chosen+=("$choice")
done

((${#chosen[@]})) || exit 0
"${run_as_root[@]}" apt-get install "${apt_options[@]}" "${chosen[@]}"
