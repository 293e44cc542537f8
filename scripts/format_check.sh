#!/usr/bin/env bash
# Checks the C++ lines a change touches against .clang-format.
#
# The change is the working tree against a base: $FORMAT_BASE when set; on a commit other than
# main's, its merge base with main; on main (a clean clone, a detached checkout of main's commit), the
# previous landed commit: the first parent of HEAD, so a landed merge is checked whole. Without git, without history, or without clang-format's git
# helper there is nothing to compare with: the check says so and passes.
set -euo pipefail
cd "$(dirname "$0")/.."

skip() {
  echo "format check skipped: $1"
  exit 0
}

git rev-parse --is-inside-work-tree >/dev/null 2>&1 || skip "not a git checkout"
formatter=""
for candidate in git-clang-format git-clang-format-14 git-clang-format-15 git-clang-format-16; do
  if command -v "$candidate" >/dev/null 2>&1; then
    formatter="$candidate"
    break
  fi
done
[ -n "$formatter" ] || skip "git-clang-format is not installed (scripts/deps.sh lists clang-format)"

base="${FORMAT_BASE:-}"
if [ -z "$base" ]; then
  main="$(git rev-parse --verify -q main 2>/dev/null || true)"
  if [ -n "$main" ] && [ "$main" != "$(git rev-parse HEAD)" ]; then
    base="$(git merge-base HEAD main 2>/dev/null || true)"
  fi
  if [ -z "$base" ]; then
    base="$(git rev-parse --verify -q 'HEAD^1' 2>/dev/null || true)"
  fi
fi
[ -n "$base" ] || skip "no earlier commit to compare with (a shallow or first commit)"
git rev-parse --verify -q "$base^{commit}" >/dev/null || skip "the base $base is not in this clone"

# git-clang-format prints the changes it would make to the touched lines, or a line saying there
# are none.
out="$("$formatter" --diff --extensions h,hpp,cc,cpp "$base" -- 2>&1 || true)"
case "$out" in
  "" | "no modified files to format" | "clang-format did not modify any files")
    echo "format check: the lines changed since $(git rev-parse --short "$base") follow .clang-format"
    exit 0
    ;;
esac
echo "$out"
echo
echo "format check: the lines above differ from .clang-format (STYLE.md)."
echo "Fix them with: $formatter $(git rev-parse --short "$base")"
exit 1
