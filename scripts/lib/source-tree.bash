#!/usr/bin/env bash
# No test or build step may leave a file in the source tree: each writes in
# its build folder or a temporary one. source_tree_state prints what git
# sees changed or new there (ignored files, such as the build folders, are
# not listed); source_tree_unchanged_since compares it with an earlier state
# and fails, naming each file, when there is more.
# Sourced by scripts/test and scripts/windows-test.

source_tree_state() {
  git status --porcelain --untracked-files=all 2>/dev/null || true
}

# source_tree_unchanged_since STATE WHO
source_tree_unchanged_since() {
  local left
  left=$(comm -13 <(printf '%s\n' "$1" | sort) <(source_tree_state | sort) | sed '/^$/d')
  if [ -n "$left" ]; then
    printf '%s left files in the source tree (%s), where no test may write:\n%s\n' "$2" "$PWD" "$left" >&2
    return 1
  fi
}
