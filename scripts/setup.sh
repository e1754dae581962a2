#!/usr/bin/env bash
# Installs what this project needs on a Debian machine; quiet and quick when
# everything is already there.
set -euo pipefail

# The i386 toolchain for the rule-mining objects, and `file`, which their
# checks run. The multilib C library packages must match the installed libc6
# exactly: the archive may already offer a newer one, which would drag an
# upgrade of the whole C library family in. So they are pinned to the
# installed version, unless the archive no longer has it.
i386_missing=0
for p in g++-multilib file; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || i386_missing=1
done
if [ "$i386_missing" -eq 1 ]; then
  i386_sudo=""
  [ "$(id -u)" -ne 0 ] && i386_sudo="sudo"
  echo "installing: the i386 toolchain (g++-multilib) and file"
  $i386_sudo apt-get update -qq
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
  DEBIAN_FRONTEND=noninteractive $i386_sudo apt-get install -y -qq --no-install-recommends "${i386_pkgs[@]}" >/dev/null
fi
pkgs=(g++ cmake make libgtest-dev googletest libbenchmark-dev mpich libmpich-dev libxml2-dev)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
