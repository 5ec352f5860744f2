#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A pupil renamed in a real X window with the real program: the teacher password, "Elèves >
# Gestion des élèves", Léa Martin clicked, "Renommer…", the new name typed; then her results file,
# the class's list and the default pupil checked byte for byte, and the main window's name.
# Usage: e2e_pupil_management.sh PROGRAM SCREENSHOT_DIR
set -euo pipefail
program=$(realpath "$1") shots=$2
source "$(dirname "$0")/e2e_lib.sh"
e2e_require Xvfb xdotool import od

e2e_begin

classroom=$work/classe
mkdir -p "$classroom" "$work/home"
mkdir -m 700 "$work/runtime"
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime LANG=C.UTF-8 LC_ALL=C.UTF-8
export XDG_CONFIG_DIRS=$work/xdg XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share

# CM1 with two pupils, Léa Martin's results, and Léa as this computer's default pupil (Windows-1252).
record=$'12    Ajouter des dizaines \xe0 des nombres de 3 chiffres\r\n  18   88   95  05/03/2026\r\n\r\n'
printf 'CM1\r\n' >"$classroom/CLASSES.txt"
printf 'L\xe9a Martin\r\nTom Durand\r\n' >"$classroom/ELEVESCM1.txt"
printf 'CM1\r\nL\xe9a Martin\r\n' >"$classroom/DEFAUT.txt"
printf '%s' "$record" >"$classroom/L"$'\xc3\xa9'"a Martin.txt"

e2e_start_x 1024 768
(cd "$classroom" && exec "$program" >"$work/program.log" 2>&1) &
program_pid=$!
main=$(e2e_window "Rapidomath - Didora ruzoza") || e2e_fail "the main window did not open"
e2e_focus "$main"

# The teacher password opens the teacher entries for one action.
e2e_keys alt+m Return
password=$(e2e_window "Mot de passe") || e2e_fail "the password window did not open"
e2e_focus "$password"
e2e_type "KT47MWZX"
e2e_keys alt+o
e2e_window_gone "Mot de passe" || e2e_fail "the password window did not close"
e2e_focus "$main"

e2e_keys alt+e o
management=$(e2e_window "Gestion des élèves") || e2e_fail "the pupil management window did not open"
e2e_focus "$management"
# The list has the focus: the first pupil, Léa Martin.
e2e_keys Home space
e2e_shot "window"

# "Renommer…": the first button, reached from the list with Tab.
e2e_keys Tab space
rename=$(e2e_window "Renommer un élève") || e2e_fail "the rename question did not open"
e2e_focus "$rename"
e2e_keys ctrl+a
e2e_type "Léa Martinez"
e2e_shot "new-name"
e2e_keys Return
e2e_window_gone "Renommer un élève" || e2e_fail "the rename question did not close"
e2e_focus "$management"
e2e_wait_file "$classroom/Léa Martinez.txt" || e2e_fail "the results file was not renamed"
e2e_shot "renamed"

[ ! -e "$classroom/Léa Martin.txt" ] || e2e_fail "the old results file is still there"
[ "$(cat "$classroom/Léa Martinez.txt")" = "$(printf '%s' "$record")" ] || e2e_fail "the results changed"
[ "$(e2e_bytes "$classroom/ELEVESCM1.txt")" = " L 351 a M a r t i n e z \\r \\n T o m D u r a n d \\r \\n " ] ||
  e2e_fail "ELEVESCM1.txt holds $(e2e_bytes "$classroom/ELEVESCM1.txt")"
[ "$(e2e_bytes "$classroom/DEFAUT.txt")" = " C M 1 \\r \\n L 351 a M a r t i n e z \\r \\n " ] ||
  e2e_fail "DEFAUT.txt holds $(e2e_bytes "$classroom/DEFAUT.txt")"
[ "$(e2e_bytes "$classroom/RENOMMAGES.txt")" = " 351 l 350 v e \\t L 351 a M a r t i n \\t L 351 a M a r t i n e z \\r \\n " ] ||
  e2e_fail "RENOMMAGES.txt holds $(e2e_bytes "$classroom/RENOMMAGES.txt")"
echo "PASS: Léa Martin renamed Léa Martinez"
