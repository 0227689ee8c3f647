#!/usr/bin/env bash
# Checks the formatting habit: every C++ file as .clang-format lays it out
# (the generated font metrics and measures excepted), the page's JavaScript clean by
# web/.eslintrc.json. Changes nothing; `clang-format -i FILE` mends a file.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -d '' dateien < <(find src tests bench fuzz web -name build -prune -o \( -name '*.cpp' -o -name '*.h' \) \
    ! -path src/print/DruckschriftMetrik.h ! -path src/pdf/SchriftMasse.h -type f -print0 | sort -z)
clang-format --dry-run --Werror "${dateien[@]}"
echo "clang-format: ${#dateien[@]} Dateien ohne Abweichung"

# The page's scripts, not the module's generated script nor the tests.
# Node from outside Debian finds eslint's modules only by NODE_PATH.
skripte=(web/*.js)
NODE_PATH="${NODE_PATH:-/usr/share/nodejs}" eslint --max-warnings 0 "${skripte[@]}"
echo "eslint: ${#skripte[@]} Skripte ohne Befund"
