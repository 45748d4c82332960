#!/usr/bin/env bash
# Installs, from Debian's packages, those of the project's packages
# (scripts/packages.txt, one list for every script) that are not installed
# yet, together with any further PACKAGEs named:
#
#   bash scripts/install-packages.sh [PACKAGE...]
#
# Does nothing, and asks no server, when all are installed. Otherwise it
# needs root (or sudo): it updates apt's package lists and installs the
# missing packages without recommended ones, with whatever upgrades of
# installed packages apt needs for them. Those come from the archives that
# the machine's apt sources name, so they stay within its Debian release: a
# Debian 12 image that is a security update behind gets that update for the
# libraries the compiler's packages pin (libc6 for libc6-dev, say). Nothing
# else is upgraded and nothing is removed. A package that cannot be
# installed stops the script with an error naming it. Prints apt's output;
# the set-up scripts keep it in their log.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

fail() {
  echo "install-packages: $*" >&2
  exit 1
}

packages=()
while read -r package; do
  packages+=("$package")
done < <(sed -e 's/#.*//' -e 's/[[:space:]]//g' -e '/^$/d' "$here/packages.txt")
packages+=("$@")

# The packages of the list that dpkg does not have installed.
not_installed() {
  local installed
  installed=$(dpkg-query -W -f='${Package}\t${Status}\n' 2>/dev/null | awk -F'\t' '$2 ~ / ok installed$/ {print $1}')
  local package
  for package in "$@"; do
    grep -qxF "$package" <<<"$installed" || echo "$package"
  done
}

missing=()
while read -r package; do
  [ -n "$package" ] && missing+=("$package")
done < <(not_installed "${packages[@]}")
((${#missing[@]})) || exit 0

as_root=(env DEBIAN_FRONTEND=noninteractive)
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null ||
    fail "installing ${missing[*]} needs root: run this as root, or install sudo"
  as_root=(sudo env DEBIAN_FRONTEND=noninteractive)
fi
# Another apt or dpkg at work holds the lock: wait for it rather than fail.
apt=(apt-get -o DPkg::Lock::Timeout=600 -q)

echo "install-packages: installing ${missing[*]}"
"${as_root[@]}" "${apt[@]}" update || fail "apt-get update failed (see above), so ${missing[*]} cannot be installed"

unknown=()
for package in "${missing[@]}"; do
  candidate=$(apt-cache policy "$package" 2>/dev/null | awk '$1 == "Candidate:" {print $2}')
  [ -n "$candidate" ] && [ "$candidate" != "(none)" ] || unknown+=("$package")
done
((${#unknown[@]} == 0)) ||
  fail "no package sources of this machine offer ${unknown[*]} (is this Debian 12 with its main archive in apt's sources?)"

"${as_root[@]}" "${apt[@]}" install -y --no-install-recommends --no-remove "${missing[@]}" ||
  fail "apt-get could not install $(not_installed "${missing[@]}" | tr '\n' ' ')(its reason is above)"
left=$(not_installed "${missing[@]}" | tr '\n' ' ')
[ -z "$left" ] || fail "apt-get did not install $left"
