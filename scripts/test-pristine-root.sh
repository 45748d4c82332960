#!/usr/bin/env bash
# Proves the README's front door as a newcomer meets it: on a pristine
# Debian 12 root (debootstrap --variant=minbase bookworm: no compiler, no
# CMake, no Python, none of the project's packages), it clones COMMIT and
# runs the README's test command there exactly as the README writes it. CI
# runs it last (.ci/run); it needs root.
#
#   bash scripts/test-pristine-root.sh [COMMIT]    (default HEAD)
#
# The root comes from the Debian archive that this machine's apt sources
# name, and gets those sources (the release, its updates and its security
# archive) and apt's proxy settings, so its apt sees what the machine's
# does: a root made from the release itself is then behind the security
# updates, as an image that has not been updated is. The debootstrapped
# root is kept as a tarball per release in $PLYFAIL_ROOT_CACHE (default
# /var/cache/plyfail), made again when missing; each run unpacks a fresh
# copy into a scratch directory and removes it at the end.
#
# The root's /proc, /dev and /sys are mounted in a mount and PID namespace
# of the run's own (unshare), so they vanish with it on every exit path,
# a kill included, and nothing the tests start outlives it. Ends with
# "pristine-root: passed in M min S s" (or failed), exit status 0 or 1.
set -euo pipefail
source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
commit=$(git -C "$source_dir" rev-parse --verify "${1:-HEAD}^{commit}")
release=bookworm
cache="${PLYFAIL_ROOT_CACHE:-/var/cache/plyfail}"
tarball="$cache/debian-$release-minbase.tar"
started=$SECONDS

say() { echo "pristine-root: $*"; }
fail() {
  say "$*" >&2
  exit 1
}
[ "$(id -u)" -eq 0 ] || fail "needs root (debootstrap, chroot and mounts); run it with sudo"
bash "$source_dir/scripts/install-packages.sh"

# The command under test: the first command block after the README's
# marker "it is the test command".
readme_command=$(awk '
  /<!-- not run by tests: it is the test command -->/ { armed = 1; next }
  armed && /^```/ { if (inside) exit; inside = 1; next }
  inside { print }
' "$source_dir/README.md")
[ -n "$readme_command" ] || fail "README.md has no command block after the marker 'it is the test command'"

# The Debian archives of this machine's apt sources for the release, as
# "URI SUITE COMPONENT" lines, from apt's own view of its sources.
debian_sources() {
  apt-cache policy | awk -v release="$release" '
    $1 ~ /^[0-9]+$/ && $2 ~ /^(https?|ftp|file):/ { uri = $2; split($3, part, "/"); suite = part[1]; component = part[2]; next }
    $1 == "release" && uri != "" {
      if ($0 ~ /o=Debian,/ && (suite == release || index(suite, release "-") == 1)) print uri, suite, component
      uri = ""
    }' | sort -u
}
sources=$(debian_sources)
if [ -z "$sources" ]; then
  apt-get -o DPkg::Lock::Timeout=600 -q update >/dev/null
  sources=$(debian_sources)
fi
mirror=$(awk -v release="$release" '$2 == release { print $1; exit }' <<<"$sources")
[ -n "$mirror" ] || fail "this machine's apt sources name no Debian $release archive"

# apt's proxy settings (and whether it checks the archive's dates, which a
# snapshot mirror needs off), as apt.conf lines; debootstrap takes the proxy
# from the environment.
apt_settings=$(apt-config dump | grep -E '^Acquire::[a-z]+::Proxy( |::)|^Acquire::Check-(Valid-Until|Date) ' || true)
eval "$(apt-config shell apt_http_proxy Acquire::http::Proxy apt_https_proxy Acquire::https::Proxy)"
proxies=()
[ -n "${http_proxy:-${apt_http_proxy:-}}" ] && proxies+=("http_proxy=${http_proxy:-$apt_http_proxy}")
[ -n "${https_proxy:-${apt_https_proxy:-}}" ] && proxies+=("https_proxy=${https_proxy:-$apt_https_proxy}")
[ -n "${no_proxy:-}" ] && proxies+=("no_proxy=$no_proxy")

mkdir -p "$cache"
work=$(mktemp -d "${TMPDIR:-/var/tmp}/plyfail-pristine-XXXXXX")
# The mounts live in the run's namespace, so none is left here to cross:
# --one-file-system guards against one all the same.
trap 'rm -rf --one-file-system "$work"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

if [ ! -s "$tarball" ]; then
  say "making the minimal $release root from $mirror (kept in $tarball)"
  mkdir "$work/bootstrap"
  # In a mount namespace of its own: debootstrap mounts /proc and /sys in
  # the root it makes, and a failure would leave them mounted.
  if ! env "${proxies[@]}" unshare --mount --propagation private --fork --kill-child \
    debootstrap --variant=minbase --components=main "$release" "$work/bootstrap" "$mirror" \
    >"$work/debootstrap.log" 2>&1; then
    tail -n 40 "$work/debootstrap.log" >&2
    fail "debootstrap failed (its log is above)"
  fi
  tar -C "$work/bootstrap" -cf "$tarball.new" . && mv "$tarball.new" "$tarball"
  rm -rf --one-file-system "$work/bootstrap"
fi

newroot="$work/root"
mkdir "$newroot"
tar -C "$newroot" -xf "$tarball"
# Nothing of the project's is there: the set-up must install it all.
for package in g++ cmake python3; do
  if chroot "$newroot" dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed"; then
    fail "the cached root $tarball has $package installed: remove the tarball to make it again"
  fi
done

awk '{ key = $1 " " $2; if (!(key in seen)) order[++n] = key; seen[key] = seen[key] " " $3 }
     END { for (i = 1; i <= n; i++) print "deb " order[i] seen[order[i]] }' <<<"$sources" \
  >"$newroot/etc/apt/sources.list"
printf '%s\n' "$apt_settings" >"$newroot/etc/apt/apt.conf.d/01host-settings"
cp -L /etc/resolv.conf "$newroot/etc/resolv.conf" 2>/dev/null || true
cp /etc/hosts "$newroot/etc/hosts"

git clone -q --no-hardlinks "$source_dir" "$newroot/root/plyfail"
git -C "$newroot/root/plyfail" checkout -q --detach "$commit"

say "running '$readme_command' in a fresh clone of ${commit:0:12} on the pristine $release root"
environment=(PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8
  TERM=dumb CI="${CI:-true}" "${proxies[@]}")
[ -n "${PLYFAIL_JOBS:-}" ] && environment+=("PLYFAIL_JOBS=$PLYFAIL_JOBS")
# In the background, so that a signal to this script is acted on at once:
# it kills unshare (which ignores SIGINT and SIGTERM while it waits), whose
# --kill-child then ends the namespace and everything in it.
unshare --mount --propagation private --pid --fork --kill-child --mount-proc="$newroot/proc" \
  bash -c 'set -e
    mount --rbind /dev "$1/dev"
    mount -t sysfs sysfs "$1/sys"
    root=$1
    shift
    exec chroot "$root" env -i "$@"' \
  _ "$newroot" "${environment[@]}" bash -c "cd /root/plyfail && $readme_command" </dev/null &
run=$!
stop_run() {
  kill -KILL "$run" 2>/dev/null || true
  wait "$run" || true
  exit "$1"
}
trap 'stop_run 130' INT
trap 'stop_run 143' TERM
status=0
wait "$run" || status=$?
trap - INT TERM

elapsed=$((SECONDS - started))
if ((status == 0)); then
  say "passed in $((elapsed / 60)) min $((elapsed % 60)) s"
else
  say "failed (exit status $status) in $((elapsed / 60)) min $((elapsed % 60)) s"
  exit 1
fi
