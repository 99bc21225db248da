#!/usr/bin/env bash
# Checks that every C++ file of the tree follows .clang-format, with the clang-format of Debian 12 (14).
# Usage: tools/format/check.sh [--fix]
set -euo pipefail
cd "$(dirname "$0")/../.."
fmt="$(command -v clang-format-14 || command -v clang-format || true)"
if [ -z "$fmt" ]; then
  echo "clang-format is not installed (Debian: clang-format)" >&2
  exit 1
fi
mapfile -t files < <(git ls-files -- 'src/*.cpp' 'src/*.h' 'app/*.cpp' 'app/*.h' 'tests/*.cpp' 'tests/*.h' \
  'bench/*.cpp' 'bench/*.h' 'tools/*.cpp' 'tools/*.h')
if [ "${1:-}" = "--fix" ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 64 "$fmt" -i
  exit 0
fi
printf '%s\0' "${files[@]}" | xargs -0 -n 64 -P "$(nproc)" "$fmt" --dry-run -Werror
echo "format: ${#files[@]} files follow .clang-format"
