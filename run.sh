#!/usr/bin/env bash
# Installs what is missing, builds the app and starts it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh run
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELBRIN_BUILD_TESTS=OFF >/dev/null
cmake --build build --target kelbrin
exec build/bin/kelbrin "$@"
