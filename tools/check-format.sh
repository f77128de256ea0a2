#!/usr/bin/env bash
# Fails when a tracked C++ file differs from .clang-format; `make format` rewrites them.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-check}
mapfile -t files < <(git ls-files --cached --others --exclude-standard '*.cpp' '*.h')
if [ "$mode" = fix ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
# Batches of files, one clang-format per batch and core: a process per file took half a minute.
status=0
report=$(printf '%s\0' "${files[@]}" |
  xargs -0 -n 40 -P "${JOBS:-$(nproc)}" clang-format --dry-run -Werror 2>&1 >/dev/null) || status=$?
mapfile -t bad < <(grep -oE '^[^: ]+:[0-9]+:[0-9]+: (error|warning)' <<<"$report" | cut -d: -f1 | sort -u)
if [ ${#bad[@]} -ne 0 ]; then
  printf 'format: %s differs from .clang-format (run make format)\n' "${bad[@]}" >&2
  exit 1
fi
# Anything else that failed (clang-format missing or crashing) fails the check too.
[ "$status" -eq 0 ] || { printf 'format: clang-format failed (%s)\n%s\n' "$status" "$report" >&2; exit 1; }
