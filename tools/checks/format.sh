#!/usr/bin/env bash
# The lines a change touched are formatted with the checked-in .clang-format; only those lines,
# so the rest of the code keeps its hand layout (aligned tables, grouped arguments).
# Usage: tools/checks/format.sh [BASE [HEAD]] (default: the newest commit, HEAD~1 to HEAD).
# Formatting your own change before a commit: git clang-format BASE (main, or HEAD for what is staged).
set -euo pipefail
cd "$(dirname "$0")/../.."
base=${1:-HEAD~1}
head=${2:-HEAD}
if ! git rev-parse -q --verify "$base^{commit}" >/dev/null; then
  echo "format: no commit $base to compare with, nothing checked"
  exit 0
fi
out=$(git clang-format --style=file --extensions cpp,hpp,h --diff "$base" "$head" 2>&1) || true
case $out in
  "" | "no modified files to format"* | "clang-format did not modify any files"*)
    echo "format: the lines changed from $base to $head are formatted"
    exit 0
    ;;
esac
printf '%s\n' "$out"
echo "format: lines changed from $base to $head are not formatted (git clang-format $base formats them)"
exit 1
