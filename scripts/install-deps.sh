#!/usr/bin/env bash
# Installs the Debian packages that are missing; quick when everything is there.
#   scripts/install-deps.sh run     what building and running the app needs
#   scripts/install-deps.sh test    that, plus what the test suite needs
set -euo pipefail

packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev
  libgl-dev qcoro-qt6-dev fonts-material-design-icons-iconfont fonts-noto-cjk)
if [ "${1:-run}" = test ]; then
  packages+=(xvfb xauth xdotool mingw-w64 wine wine64 openssl clang-format python3 openbox
  x11-utils)
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
