#!/usr/bin/env bash
# Installs the Debian packages that are missing; quick when everything is there.
#   scripts/install-deps.sh run     what building and running the app needs
#   scripts/install-deps.sh test    that, plus what the test suite needs: the Debian packages
#                                   and the npm packages of the PowerShell grammar checker
# The npm packages are unpacked into $KELBRIN_DEPS_CACHE (by default ~/.cache/kelbrin), outside
# the source tree; CMake builds the checker from there.
set -euo pipefail
mode=${1:-run}
source_dir=$(cd "$(dirname "$0")/.." && pwd)

packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev
  libgl-dev qcoro-qt6-dev fonts-material-design-icons-iconfont fonts-noto-cjk)
if [ "$mode" = test ]; then
  packages+=(xvfb xauth xdotool mingw-w64 wine wine64 openssl clang-format python3 openbox
  x11-utils gcc)
  # Debian's npm only where no npm is installed (a machine may carry Node.js of its own).
  command -v npm >/dev/null || packages+=(npm)
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends \
    "${missing[@]}"
fi

[ "$mode" = test ] || exit 0

# Each npm package as pinned in tools/script_check/packages.txt: fetched with npm pack, its
# tarball checked against the pinned SHA-256, unpacked to <cache>/npm/<name>-<version>.
cache=${KELBRIN_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/kelbrin}
mkdir -p "$cache/npm"
while read -r name version sha256; do
  [[ -z $name || $name == \#* ]] && continue
  target="$cache/npm/$name-$version"
  [ -d "$target" ] && continue
  echo "Fetching the npm package $name $version into $cache/npm"
  work=$(mktemp -d "$cache/npm/.fetch.XXXXXX")
  tarball=$(cd "$work" && npm pack --silent --ignore-scripts "$name@$version" | tail -n 1)
  if ! echo "$sha256  $work/$tarball" | sha256sum --check --status; then
    echo "The npm package $name $version does not have the pinned SHA-256; nothing unpacked." >&2
    rm -rf "$work"
    exit 1
  fi
  mkdir "$work/unpacked"
  tar -xzf "$work/$tarball" -C "$work/unpacked" --no-same-owner
  mv "$work/unpacked/package" "$target"
  rm -rf "$work"
done <"$source_dir/tools/script_check/packages.txt"
