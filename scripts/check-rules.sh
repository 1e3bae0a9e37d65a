#!/usr/bin/env bash
# The house rules a machine can check. Run by scripts/test.sh before the build; fails with one line per fault.
#  - An engine file includes only engine headers ("engine/...") and system or library headers (<...>).
#  - Every C++ file is formatted to .clang-format.
set -uo pipefail
cd "$(dirname "$0")/.."
status=0

bad_includes=$(git ls-files --cached --others --exclude-standard 'engine/*.cpp' 'engine/*.h' | xargs grep -nE '^\s*#\s*include\s*"' |
    grep -vE '#\s*include\s*"engine/' || true)
if [ -n "$bad_includes" ]; then
    echo "check-rules: engine files may include only engine/... and <system> headers:"
    echo "$bad_includes"
    status=1
fi

if ! command -v clang-format >/dev/null; then
    echo "check-rules: clang-format is missing (scripts/setup.sh installs it)"
    exit 1
fi
drift=$(git ls-files --cached --others --exclude-standard '*.cpp' '*.h' | xargs clang-format --dry-run 2>&1 | grep -oE '^[^:]+\.(cpp|h)' | sort -u)
if [ -n "$drift" ]; then
    echo "check-rules: these files drift from .clang-format (run: clang-format -i FILE):"
    echo "$drift"
    status=1
fi
exit $status
