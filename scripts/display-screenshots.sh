#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The main window at the display sizes 100, 150 and 200 % on screens of 1024 x 768 and
# 1920 x 1080, and in full screen (F11), each in a private X server, into docs/screenshots/
# (display-SIZE-SCREEN.png, display-fullscreen-SCREEN.png). A size the screen cannot show gives
# the largest that fits: the picture shows what the program chose.
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$src/build}"
[ -n "${NO_BUILD:-}" ] || cmake --build "$build" --target rapidomath -j2 >/dev/null
program=$build/app/rapidomath pictures=$src/docs/screenshots
source "$src/tests/e2e/e2e_lib.sh"
e2e_require Xvfb xdotool import

# e2e_begin empties $shots of the end-to-end test's pictures: a scratch folder here.
shots=$(mktemp -d)
e2e_begin
classroom=$work/classe
mkdir -p "$classroom" "$work/home/.config/rapidomath"
mkdir -m 700 "$work/runtime"
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime LANG=C.UTF-8 LC_ALL=C.UTF-8
export XDG_CONFIG_DIRS=$work/xdg XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
# The default pupil; calculation 1 is chosen from the menus and a series started.
printf 'CM1\r\n' >"$classroom/CLASSES.txt"
printf 'L\xe9a Martin\r\n' >"$classroom/ELEVESCM1.txt"
printf 'CM1\r\nL\xe9a Martin\r\n' >"$classroom/DEFAUT.txt"
cp "$src/data/Fichier 1.txt" "$classroom/"

# One picture: SCREEN (WxH), SIZE (the setting), NAME; FULL=1 presses F11 first.
picture() {
  local screen=$1 size=$2 name=$3 full=${4:-0}
  e2e_start_x "${screen%x*}" "${screen#*x}"
  printf 'taille=%s\n' "$size" >"$work/home/.config/rapidomath/rapidomath.conf"
  (cd "$classroom" && exec "$program" >"$work/program.log" 2>&1) &
  program_pid=$!
  local main
  main=$(e2e_window "Rapidomath.*") || e2e_fail "the main window did not open"
  e2e_focus "$main"
  e2e_keys F10 Right Right Right Return alt+j
  [ "$full" = 1 ] && e2e_keys F11
  sleep 1
  import -window root "$pictures/$name.png"
  echo "$name: $(xdotool getwindowgeometry "$main" | tail -n1)"
  kill "$program_pid" && wait "$program_pid" 2>/dev/null || true
  program_pid=""
  kill "$xvfb_pid" && wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=""
}

for screen in 1024x768 1920x1080; do
  for size in 100 150 200; do
    picture "$screen" "$size" "display-$size-$screen"
  done
  picture "$screen" 150 "display-fullscreen-$screen" 1
done
rmdir "$shots" 2>/dev/null || true
