#!/usr/bin/env bash
# Installs what this project needs on a Debian machine; quiet and quick when
# everything is already there.
set -euo pipefail

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

# Another installation may hold the package manager's locks: wait for them
# (10 minutes at most) rather than fail at once. apt-get waits for dpkg's lock
# itself; on the others (the package lists', the archives') it fails at once,
# so it is run again until it gets them.
apt_get() {
  local deadline=$(($(date +%s) + 600)) err said="" status
  err=$(mktemp)
  until $sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 "$@" 2>"$err"; do
    status=$?
    if ! grep -q -e 'Could not get lock' -e 'Unable to lock' -e 'Unable to acquire' "$err" ||
       [ "$(date +%s)" -ge "$deadline" ]; then
      cat "$err" >&2
      rm -f "$err"
      return $status
    fi
    [ -n "$said" ] || echo "waiting for another installation to release the package manager's lock" >&2
    said=1
    sleep 5
  done
  cat "$err" >&2
  rm -f "$err"
}
updated=""
apt_update() { [ -n "$updated" ] || apt_get update -qq; updated=1; }

# The i386 toolchain for the rule-mining objects, and `file`, which their
# checks run. The multilib C library packages must match the installed libc6
# exactly: the archive may already offer a newer one, which would drag an
# upgrade of the whole C library family in. So they are pinned to the
# installed version, unless the archive no longer has it.
if ! installed g++-multilib || ! installed file; then
  echo "installing: the i386 toolchain (g++-multilib) and file"
  apt_update
  libc_version=$(dpkg-query -W -f='${Version}' libc6)
  i386_pkgs=(g++-multilib file)
  # apt-cache show succeeds even for a version it does not know.
  in_archive() { apt-cache madison "$1" | awk -F'|' -v v="$2" '{ gsub(/ /, "", $2) } $2 == v { f = 1 } END { exit !f }'; }
  if in_archive libc6-dev-i386 "$libc_version" && in_archive libc6-dev-x32 "$libc_version"; then
    for p in libc6-i386 libc6-dev-i386 libc6-x32 libc6-dev-x32; do
      i386_pkgs+=("$p=$libc_version")
    done
  else
    echo "libc6 $libc_version is no longer in the archive: g++-multilib upgrades the C library with it"
  fi
  apt_get install -y -qq --no-install-recommends "${i386_pkgs[@]}" >/dev/null
fi

pkgs=(g++ cmake make ninja-build libgtest-dev googletest libbenchmark-dev mpich libmpich-dev libxml2-dev)
missing=()
for p in "${pkgs[@]}"; do
  installed "$p" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "installing: ${missing[*]}"
apt_update
apt_get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
