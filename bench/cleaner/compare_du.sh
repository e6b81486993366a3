#!/usr/bin/env bash
# Times the cleaner's walker against du -sb on one generated tree of 100,000 files.
#   bench/cleaner/compare_du.sh BUILD_DIR [TREE_DIR]
# BUILD_DIR holds bin/kelbrin-bench-scan. The tree is made in TREE_DIR (a new temporary folder
# by default, removed at the end). Both tools run warm, five times each; the best wall-clock
# time of each counts. The walker's totals are checked against find's.
set -euo pipefail

build=${1:?usage: compare_du.sh BUILD_DIR [TREE_DIR]}
bench="$build/bin/kelbrin-bench-scan"
[ -x "$bench" ] || { echo "missing $bench (ninja kelbrin-bench-scan)" >&2; exit 2; }

if [ -n "${2:-}" ]; then
  tree=$2
  mkdir -p "$tree"
else
  tree=$(mktemp -d)
  trap 'rm -rf "$tree"' EXIT
fi

# 100 x 10 folders of 100 files, sizes 0..4095 bytes; builtins only, so it takes seconds.
# The last file written marks a complete tree, so a kept TREE_DIR is made only once.
if [ ! -e "$tree/d99/s9/f99" ]; then
  echo "generating 100000 files in $tree"
  for d in $(seq 0 99); do
    for s in $(seq 0 9); do
      dir="$tree/d$d/s$s"
      mkdir -p "$dir"
      for f in $(seq 0 99); do
        printf '%*s' $(((d * 1000 + s * 100 + f) * 37 % 4096)) '' >"$dir/f$f"
      done
    done
  done
fi

now() { date +%s%N; }

best_of() { # best wall-clock nanoseconds of five runs of the command
  local best=0 start elapsed
  "$@" >/dev/null # warm-up
  for _ in 1 2 3 4 5; do
    start=$(now)
    "$@" >/dev/null
    elapsed=$(($(now) - start))
    if [ "$best" -eq 0 ] || [ "$elapsed" -lt "$best" ]; then best=$elapsed; fi
  done
  echo "$best"
}

expected_files=$(find "$tree" -type f | wc -l)
expected_bytes=$(find "$tree" -type f -printf '%s\n' | awk '{ s += $1 } END { print s + 0 }')
line=$("$bench" "$tree")
echo "walker: $line"
echo "find:   files=$expected_files bytes=$expected_bytes"
case "$line" in
  "files=$expected_files bytes=$expected_bytes "*) ;;
  *) echo "MISMATCH: the walker's totals differ from find's" >&2; exit 1 ;;
esac

walker_ns=$(best_of "$bench" "$tree")
du_ns=$(best_of du -sb "$tree")
awk -v w="$walker_ns" -v d="$du_ns" 'BEGIN {
  printf "kelbrin-bench-scan: %.4f s   du -sb: %.4f s   walker/du: %.2f (goal: at most 0.5)\n",
         w / 1e9, d / 1e9, w / d
}'
