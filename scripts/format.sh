#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Formats the C++ sources with the checked-in .clang-format; with --check, changes nothing and
# fails, naming the places, when a source is not formatted.
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
cd "$src"
mapfile -t sources < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = --check ]; then
  clang-format --dry-run --Werror "${sources[@]}"
else
  clang-format -i "${sources[@]}"
fi
