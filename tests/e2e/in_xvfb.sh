#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test program in a private X server of the given size with a French keyboard layout,
# on the X platform whatever the caller's environment holds.
# Usage: in_xvfb.sh WIDTHxHEIGHT PROGRAM [ARGS...]
set -euo pipefail
size=$1
shift
source "$(dirname "$0")/e2e_lib.sh"
e2e_require Xvfb xdotool setxkbmap
work=$(mktemp -d) shots=$work xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
e2e_start_x "${size%x*}" "${size#*x}"
setxkbmap -query | grep -q '^layout: *fr$' || e2e_fail "the French keyboard layout could not be set"
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
status=0
"$@" || status=$?
exit "$status"
