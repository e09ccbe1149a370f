#!/usr/bin/env bash
# Checks that every C++ file git tracks follows .clang-format; with --fix, formats them in place.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
if ! clang-format --dry-run -Werror "${files[@]}"; then
  echo "Biçim .clang-format'a uymuyor: düzeltmek için scripts/check-format.sh --fix" >&2
  exit 1
fi
