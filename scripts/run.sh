#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and starts the program in the classroom folder
# (~/Rapidomath unless RAPIDO_WORKDIR says otherwise), created when missing.
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
"$src/scripts/install-deps.sh"
"$src/scripts/build.sh"
workdir="${RAPIDO_WORKDIR:-$HOME/Rapidomath}"
mkdir -p "$workdir"
cd "$workdir"
exec "${BUILD_DIR:-$src/build}/app/rapidomath" "$@"
