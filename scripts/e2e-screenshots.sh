#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the end-to-end test in a private X server and keeps its screenshots in docs/screenshots/.
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$src/build}"
cmake --build "$build" --target rapidomath -j2 >/dev/null
"$src/tests/e2e/e2e_classroom.sh" "$build/app/rapidomath" "$src/docs/screenshots"
