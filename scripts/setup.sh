#!/usr/bin/env bash
# Installs what this project needs on a Debian machine; quiet and quick when
# everything is already there.
set -euo pipefail
pkgs=(g++ cmake make libgtest-dev googletest libbenchmark-dev mpich libmpich-dev libxml2-dev)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "installing: ${missing[*]}"
# Another installation may hold the package manager's locks: wait for them
# (10 minutes at most) rather than fail at once. apt-get waits for dpkg's lock
# itself; on the others (the package lists', the archives') it fails at once,
# so it is run again until it gets them.
apt_get() {
  local deadline=$(($(date +%s) + 600)) err said="" status
  err=$(mktemp)
  until DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 "$@" 2>"$err"; do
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
apt_get update -qq
apt_get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
