#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the end-to-end test and the real-window test in private X servers and keeps their
# screenshots in docs/screenshots/.
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$src/build}"
cmake --build "$build" --target rapidomath tst_real_windows -j2 >/dev/null
"$src/tests/e2e/e2e_classroom.sh" "$build/app/rapidomath" "$src/docs/screenshots"
RAPIDO_SOURCE_DIR="$src" RAPIDO_SHOTS_DIR="$src/docs/screenshots" \
  "$src/tests/e2e/in_xvfb.sh" 1024x768 "$build/tests/e2e/tst_real_windows"
