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
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
