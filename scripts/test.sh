#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and runs every test.
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
"$src/scripts/install-deps.sh"
"$src/scripts/build.sh"
cd "${BUILD_DIR:-$src/build}"
ctest --output-on-failure -j"$(nproc)"
