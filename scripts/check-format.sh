#!/usr/bin/env bash
# Fails when a C++ file of the tree differs from the project's clang-format style.
#   scripts/check-format.sh [clang-format]
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.cpp' '*.h' | xargs -0 "${1:-clang-format}" --dry-run -Werror
