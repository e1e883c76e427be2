#!/usr/bin/env bash
# Checks that the tree is formatted as its formatters write it: the C++ by
# Debian's clang-format-14 over .clang-format, the page's TypeScript, styles
# and scripts by the prettier of web/package-lock.json. With --fix, formats
# instead of checking.
set -euo pipefail
cd "$(dirname "$0")/.."
ARMORCHANCE_SETUP=test source scripts/setup.sh
armorchance_npm
if [ "${1:-}" = --fix ]; then
  git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format-14 -i
  (cd web && npx prettier --log-level warn --write .)
else
  git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format-14 --dry-run --Werror
  (cd web && npx prettier --log-level warn --check .)
fi
