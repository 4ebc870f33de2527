#!/usr/bin/env bash
# Installs the Debian packages that the build needs, and any named on the command line, when one
# is missing: with apt-get as root, through sudo otherwise.
set -euo pipefail

packages=(cmake make g++ qt6-base-dev libqt6svg6 zlib1g-dev libcups2-dev "$@")
missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
