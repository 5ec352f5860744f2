#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A computer of a room whose classroom folder is a share of the school's server, set in the
# system-wide settings, with the real program started as the desktop menu starts it, in a real
# X window. While the share is not mounted (an empty folder) the program says so in an "Erreur"
# box and stops, having written nothing; once the folder is prepared it starts there, and the
# calculation chosen on this computer is kept on this computer, not in the shared folder; a
# second computer started beside it chooses its own.
# Usage: e2e_shared_folder.sh PROGRAM SCREENSHOT_DIR
set -euo pipefail
program=$(realpath "$1") shots=$2
source "$(dirname "$0")/e2e_lib.sh"
e2e_require Xvfb xdotool import od

e2e_begin

share=$work/serveur/classe
own=$work/data/rapidomath
mkdir -p "$share" "$work/home" "$work/xdg/rapidomath"
mkdir -m 700 "$work/runtime"
printf 'dossier=%s\npartage=true\n' "$share" >"$work/xdg/rapidomath/rapidomath.conf"
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/home/.config \
  XDG_CONFIG_DIRS=$work/xdg XDG_DATA_HOME=$work/data LANG=C.UTF-8 LC_ALL=C.UTF-8

# Started from the home folder, as the desktop menu does; sets $window to the id of the window
# of this title once it is up.
launch() {
  (cd "$HOME" && exec "$program" --dossier-classe >"$work/program.log" 2>&1) &
  program_pid=$!
}
start_program() {
  local title=$1
  launch
  window=$(e2e_window "$title") && return 0
  # A loaded machine's X server has once turned the program away at its first connection (see
  # e2e_classroom.sh): start both again, once.
  grep -q "could not connect to display" "$work/program.log" || return 1
  echo "note: the program could not connect to $DISPLAY; starting a new X server and the program again"
  kill "$xvfb_pid" 2>/dev/null || true
  e2e_start_x 1024 768
  launch
  window=$(e2e_window "$title")
}

# Waits for the program to end and sets $status to its exit status (in this shell: only the
# program's parent can wait for it).
wait_program() {
  status=0
  wait "$program_pid" || status=$?
  program_pid=""
}

e2e_start_x 1024 768

# The share is not mounted: its mount point is an empty folder.
start_program "Erreur" || e2e_fail "no \"Erreur\" box while the share is not mounted"
e2e_focus "$window"
e2e_shot "share-not-mounted"
e2e_keys Return
wait_program
[ "$status" = 1 ] || e2e_fail "the program ended with status $status after the box"
[ -z "$(ls -A "$share")" ] || e2e_fail "the program wrote into the share: $(ls -A "$share")"
[ ! -e "$own" ] && [ ! -e "$HOME/Rapidomath" ] || e2e_fail "the program made a folder before stopping"

# The technician prepares the folder; the program then starts in it.
"$program" --preparer-dossier "$share" >"$work/program.log" 2>&1 || e2e_fail "--preparer-dossier failed"
start_program "Rapidomath - Didora ruzoza" || e2e_fail "the main window did not open in the prepared folder"
main=$window
e2e_focus "$main"
e2e_shot "share-mounted"
# The first calculation of "Opérations" > "Additions", reached from the "Elèves" menu.
e2e_keys alt+e Right a Return
e2e_window "Rapidomath - Didora ruzoza     .+" >/dev/null || e2e_fail "choosing a calculation did not set the window title"
e2e_wait_file "$own/NbFichier.txt" || e2e_fail "NbFichier.txt is not in this computer's folder"
[ "$(e2e_bytes "$own/NbFichier.txt")" = " 1 " ] || e2e_fail "NbFichier.txt holds $(e2e_bytes "$own/NbFichier.txt")"
[ "$(ls -A "$share")" = ".rapidomath" ] || e2e_fail "the shared folder holds $(ls -A "$share")"
e2e_shot "calculation-chosen-on-this-computer"
first_title=$(xdotool getwindowname "$main")

# A second computer of the room, at the same time: the same settings and share, its own data
# folder. It starts with no calculation chosen, whatever the first one chose, and what it chooses
# stays its own.
other=$work/data2/rapidomath
(cd "$HOME" && XDG_DATA_HOME=$work/data2 exec "$program" --dossier-classe >"$work/second.log" 2>&1) &
second_pid=$!
trap 'kill "$second_pid" 2>/dev/null || true; e2e_cleanup' EXIT
second=$(e2e_window "Rapidomath - Didora ruzoza") ||
  e2e_fail "the second computer's window did not open with no calculation chosen"
e2e_focus "$second"
# The second calculation of "Opérations" > "Additions".
e2e_keys alt+e Right a Down Return
e2e_wait_file "$other/NbFichier.txt" || e2e_fail "NbFichier.txt is not in the second computer's folder"
[ "$(e2e_bytes "$other/NbFichier.txt")" = " 2 " ] ||
  e2e_fail "the second computer's NbFichier.txt holds $(e2e_bytes "$other/NbFichier.txt")"
[ "$(e2e_bytes "$own/NbFichier.txt")" = " 1 " ] ||
  e2e_fail "the second computer changed the first one's choice: $(e2e_bytes "$own/NbFichier.txt")"
[ "$(ls -A "$share")" = ".rapidomath" ] || e2e_fail "the shared folder holds $(ls -A "$share")"
[ "$(xdotool getwindowname "$main")" = "$first_title" ] || e2e_fail "the first computer's title changed"
[ "$(xdotool getwindowname "$second")" != "$first_title" ] ||
  e2e_fail "the second computer shows the first one's calculation"
e2e_shot "another-calculation-on-the-second-computer"
e2e_keys Escape
second_status=0
wait "$second_pid" || second_status=$?
[ "$second_status" = 0 ] || e2e_fail "the second computer's program ended with status $second_status"

e2e_focus "$main"
e2e_keys Escape
wait_program
[ "$status" = 0 ] || e2e_fail "the program ended with status $status"

echo "shared folder: every step passed"
