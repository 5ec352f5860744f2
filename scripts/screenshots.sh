#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Draws every window of the program into docs/screenshots/ (offscreen, no display needed).
# Usage: scripts/screenshots.sh [NAME...]   (no name: all of them)
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$src/build}"
cmake --build "$build" --target rapidomath-captures -j2 >/dev/null
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
QT_QPA_PLATFORM=offscreen RAPIDO_SOURCE_DIR="$src" "$build/tools/screenshots/rapidomath-captures" "$src/docs/screenshots" "$@"
