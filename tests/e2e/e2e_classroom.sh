#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A new teacher's first lesson, in a real X window with the real program, real keys and real
# clicks: the class CM1, the pupil Léa Martin, a series of calculation 12 answered with the
# mouse, the results file checked byte for byte, the teacher password, the class's results
# for the calculation, and the pupil's results deleted with the files checked.
# Usage: e2e_classroom.sh PROGRAM SCREENSHOT_DIR
set -euo pipefail
program=$(realpath "$1") shots=$2
source "$(dirname "$0")/e2e_lib.sh"
e2e_require Xvfb xdotool import od

e2e_begin

classroom=$work/classe
mkdir -p "$classroom" "$work/home"
mkdir -m 700 "$work/runtime"
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime LANG=C.UTF-8 LC_ALL=C.UTF-8
# The computer's own settings (a room's password, a shared folder) are not this test's.
export XDG_CONFIG_DIRS=$work/xdg XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share

start_program() {
  (cd "$classroom" && exec "$program" >"$work/program.log" 2>&1) &
  program_pid=$!
}
e2e_start_x 800 600
start_program
# On a loaded machine the X server has once turned the program away at its very first connection
# although a client had just got through. That is the test's X server, not the program: start
# both again, once, and say so.
sleep 1
if ! kill -0 "$program_pid" 2>/dev/null && grep -q "could not connect to display" "$work/program.log"; then
  echo "note: the program could not connect to $DISPLAY; starting a new X server and the program again"
  cat "$work/program.log"
  kill "$xvfb_pid" 2>/dev/null || true
  e2e_start_x 800 600
  start_program
fi

main=$(e2e_window "Rapidomath - Didora ruzoza") || e2e_fail "the main window did not open"
e2e_focus "$main"
# Controls are placed in twips below the menu bar: the client area is 550 pixels high.
eval "$(xdotool getwindowgeometry --shell "$main")"
menubar=$((HEIGHT - 550))
e2e_shot "start"
# Once the window is up the program loads its sounds module (the audio libraries with it).
for _ in $(seq 1 "$e2e_tries"); do
  grep -q 'librapidomath-lecteur-sons\.so' "/proc/$program_pid/maps" 2>/dev/null && break
  sleep 0.1
done
grep -q 'librapidomath-lecteur-sons\.so' "/proc/$program_pid/maps" || e2e_fail "the sounds module was not loaded"

# The class CM1, created from nothing: typed, added, clicked in the list, confirmed.
e2e_keys alt+e c
classes=$(e2e_window "Entrée et choix de la classe") || e2e_fail "the class dialog did not open"
e2e_focus "$classes"
e2e_type "CM1"
e2e_keys alt+a
e2e_shot "class-added"
# The first entry of the list, below the edit field.
e2e_click "$classes" 180 130
e2e_shot "class-clicked"
e2e_keys alt+o
e2e_window_gone "Entrée et choix de la classe" || e2e_fail "the class dialog did not close"
e2e_focus "$main"
[ "$(e2e_bytes "$classroom/CLASSES.txt")" = " C M 1 \\r \\n " ] || e2e_fail "CLASSES.txt holds $(e2e_bytes "$classroom/CLASSES.txt")"

# The pupil Léa Martin, added to CM1 and chosen.
e2e_keys alt+e e
pupils=$(e2e_window "Entrée et choix des élèves     CM1") || e2e_fail "the pupil dialog did not open"
e2e_focus "$pupils"
e2e_type "Léa Martin"
e2e_keys alt+a
e2e_click "$pupils" 130 130
e2e_shot "pupil-clicked"
e2e_keys alt+o
e2e_window_gone "Entrée et choix des élèves     CM1" || e2e_fail "the pupil dialog did not close"
e2e_focus "$main"
[ "$(e2e_bytes "$classroom/ELEVESCM1.txt")" = " L 351 a M a r t i n \\r \\n " ] ||
  e2e_fail "ELEVESCM1.txt holds $(e2e_bytes "$classroom/ELEVESCM1.txt")"
e2e_shot "pupil-chosen"

# Calculation 12 in "Opérations" > "Additions": the menu has no access key, so the keyboard
# goes there from the "Elèves" menu.
e2e_keys alt+e Right a
for _ in $(seq 1 11); do e2e_keys Down; done
e2e_shot "calculation-menu"
e2e_keys Return
e2e_window "Rapidomath - Didora ruzoza     Ajouter des dizaines à des nombres de 3 chiffres" >/dev/null ||
  e2e_fail "choosing calculation 12 did not set the window title"
[ "$(e2e_bytes "$classroom/NbFichier.txt")" = " 1 2 " ] || e2e_fail "NbFichier.txt holds $(e2e_bytes "$classroom/NbFichier.txt")"
e2e_shot "calculation-chosen"

# "Jouer", then the answer buttons clicked one after the other, as a pupil who guesses would:
# a wrong answer greys its button and counts, a right one brings the next question. Each click
# waits for the ray (400 ms) before the next, and the series ends at the 20th response.
record="$classroom/Léa Martin.txt"
answer_x=516
answer_y() { echo $((menubar + 112 + 80 * ($1 - 1))); }
e2e_click "$main" 76 $((menubar + 200))
e2e_shot "series-started"
today_before=$(date +%d/%m/%Y)
clicks=0
while [ ! -e "$record" ] && [ "$clicks" -lt 200 ]; do
  e2e_click "$main" "$answer_x" "$(answer_y $((clicks % 5 + 1)))"
  sleep 0.4
  clicks=$((clicks + 1))
  [ "$clicks" -eq 7 ] && e2e_shot "series-in-progress"
done
[ -e "$record" ] || e2e_fail "no results file after $clicks clicks"
end=$(e2e_window "(Bravo !|Fin)") || e2e_fail "neither the Bravo nor the Fin window opened"
e2e_shot "series-end-$(xdotool getwindowname "$end" | tr -dc 'A-Za-z')"
today_after=$(date +%d/%m/%Y)

# The record, byte for byte: header, data line, empty line, in Windows-1252 with CR LF.
LC_ALL=C
printf '12    Ajouter des dizaines \340 des nombres de 3 chiffres\r\n' >"$work/header"
header_size=$(stat -c %s "$work/header")
cmp -s -n "$header_size" "$work/header" "$record" || e2e_fail "the record's header is $(head -n1 "$record" | e2e_bytes /dev/stdin)"
data=$(sed -n 2p "$record")
[[ "$data" =~ ^([ 0-9]{3})"  "([ -][ 0-9]{3})"   "([ 0-9]{4})"   "([0-9]{2}/[0-9]{2}/[0-9]{4})$'\r' ]] ||
  e2e_fail "the record's data line is '$data'"
right=$((10#${BASH_REMATCH[1]// /})) score=${BASH_REMATCH[2]// /} seconds=$((10#${BASH_REMATCH[3]// /})) day=${BASH_REMATCH[4]}
[ "$(stat -c %s "$record")" -eq $((header_size + 29 + 4)) ] || e2e_fail "the results file is not one three-line record: $(e2e_bytes "$record")"
[ "$(tail -c 4 "$record" | e2e_bytes /dev/stdin)" = ' \r \n \r \n ' ] || e2e_fail "the record does not end with an empty line"
expected=$((5 * right - (seconds - 70) / 10))
[ "$expected" -gt 100 ] && expected=100
[ "$score" -eq "$expected" ] || e2e_fail "score $score for $right right answers in $seconds s (expected $expected)"
[ "$right" -ge 4 ] && [ "$right" -le 20 ] || e2e_fail "$right right answers"
[ "$day" = "$today_before" ] || [ "$day" = "$today_after" ] || e2e_fail "the record is dated $day"
echo "record: $right right answers, score $score, $seconds s, $day"
e2e_window_gone "(Bravo !|Fin)" || e2e_fail "the Bravo or Fin window did not close"
e2e_focus "$main"

# The teacher password, typed in its window: it opens the teacher menus for one action.
teacher_password() {
  e2e_focus "$main"
  e2e_keys alt+m Return
  local password
  password=$(e2e_window "Mot de passe") || e2e_fail "the password window did not open"
  e2e_focus "$password"
  e2e_type "KT47MWZX"
  [ -n "${1:-}" ] && e2e_shot "$1"
  e2e_keys alt+o
  e2e_window_gone "Mot de passe" || e2e_fail "the password window did not close"
  e2e_focus "$main"
}

# Every pupil's results for calculation 12: "Afficher" fills the list.
teacher_password "password"
e2e_keys alt+e r
title="12    Ajouter des dizaines à des nombres de 3 chiffres"
results=$(e2e_window "$title") || e2e_fail "the window of all pupils' results did not open"
e2e_focus "$results"
e2e_keys Return
e2e_shot "class-results"
e2e_keys Escape
e2e_window_gone "$title" || e2e_fail "the window of all pupils' results did not close"

# Deleting the pupil's results: Léa was the only pupil of the only class, so her results file,
# the class's pupil list and the class list all go.
teacher_password
e2e_keys alt+e s Return
confirm=$(e2e_window "Confirmation") || e2e_fail "no confirmation before deleting"
e2e_focus "$confirm"
e2e_shot "delete-confirmation"
e2e_keys Return
e2e_window_gone "Confirmation" || e2e_fail "the confirmation did not close"
for gone in "Léa Martin.txt" "ELEVESCM1.txt" "CLASSES.txt"; do
  e2e_wait_file "$classroom/$gone" gone || e2e_fail "$gone is still there after the deletion"
done
[ "$(e2e_bytes "$classroom/NbFichier.txt")" = " 1 2 " ] || e2e_fail "the deletion changed NbFichier.txt"
e2e_focus "$main"
e2e_shot "deleted"

echo "end-to-end: every step passed"
