#!/usr/bin/env bash
# Formats every C++ source file of the tree with the repository's .clang-format; with --check it
# changes nothing and fails, naming the files, when any is not formatted.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(find src tools service tests bench fuzz web -name '*.cpp' -o -name '*.h' | sort)
if [ "${1:-}" = --check ]; then
  clang-format --dry-run --Werror "${files[@]}"
else
  clang-format -i "${files[@]}"
fi
