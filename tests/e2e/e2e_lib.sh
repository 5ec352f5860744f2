# SPDX-License-Identifier: GPL-3.0-or-later
# Helpers for driving the real program in a real X server with xdotool: a private Xvfb, window
# lookup by title, keys and clicks through XTEST, and a screenshot of the screen at each step.
# Sourced by the end-to-end scripts; they set $shots (where pictures go) and $work (a scratch folder).

# Every wait gives up after a minute: the machine may be busy, but nothing here takes that long.
e2e_tries=600

# A scratch folder ($work), removed at exit with the program and the X server the script started
# ($program_pid, $xvfb_pid), and an empty screenshots folder ($shots).
e2e_begin() {
  work=$(mktemp -d)
  program_pid="" xvfb_pid=""
  trap e2e_cleanup EXIT
  mkdir -p "$shots"
  rm -f "$shots"/e2e-*.png
}
e2e_cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}

e2e_require() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIP: $tool is missing (scripts/install-deps.sh installs it)"
      exit 77
    fi
  done
}

# Starts Xvfb on the first free display and exports DISPLAY.
e2e_start_x() {
  local width=$1 height=$2
  # -noreset: the server keeps its state (the keyboard layout set below) when its last client
  # leaves, as it would otherwise between two commands.
  Xvfb -displayfd 4 -screen 0 "${width}x${height}x24" -nolisten tcp -noreset 4>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  local _
  for _ in $(seq 1 "$e2e_tries"); do
    [ -s "$work/display" ] && break
    sleep 0.1
  done
  [ -s "$work/display" ] || { cat "$work/xvfb.log"; e2e_fail "Xvfb did not start"; }
  export DISPLAY=":$(head -n1 "$work/display")"
  # The program opens its windows in this server whatever the caller's environment holds (a
  # QT_QPA_PLATFORM=offscreen exported for the widget tests, say).
  export QT_QPA_PLATFORM=xcb
  unset WAYLAND_DISPLAY
  # The program must find the server answering: wait for a first client to get through.
  for _ in $(seq 1 "$e2e_tries"); do
    xdotool getdisplaygeometry >/dev/null 2>&1 && break
    kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log"; e2e_fail "Xvfb stopped on $DISPLAY"; }
    sleep 0.1
  done
  # A French keyboard has "é" on a key of its own: xdotool then types it without remapping a
  # spare key code on the fly, which a busy program can miss.
  setxkbmap -layout fr 2>/dev/null || true
}

e2e_fail() {
  echo "FAIL: $*"
  e2e_shot "failure"
  if [ -s "$work/program.log" ]; then
    echo "--- what the program printed:"
    cat "$work/program.log"
  fi
  if [ -n "${xvfb_pid:-}" ]; then
    kill -0 "$xvfb_pid" 2>/dev/null && echo "--- Xvfb (${DISPLAY:-}) is still running" ||
      echo "--- Xvfb (${DISPLAY:-}) has stopped"
    [ -s "$work/xvfb.log" ] && { echo "--- what Xvfb printed:"; cat "$work/xvfb.log"; }
  fi
  exit 1
}

shot_number=0
# Saves the whole screen as e2e-NN-name.png.
e2e_shot() {
  [ -n "${DISPLAY:-}" ] || return 0
  shot_number=$((shot_number + 1))
  local file
  file=$(printf '%s/e2e-%02d-%s.png' "$shots" "$shot_number" "$1")
  import -window root "$file" 2>/dev/null || echo "note: no screenshot $file"
  echo "step $shot_number: $1"
}

# Waits until a visible window has exactly this title; prints its id.
e2e_window() {
  local title=$1 id _
  for _ in $(seq 1 "$e2e_tries"); do
    id=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n1) || true
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# Waits until no visible window has this title.
e2e_window_gone() {
  local title=$1 _
  for _ in $(seq 1 "$e2e_tries"); do
    xdotool search --onlyvisible --name "^${title}\$" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}

# Gives a window the keyboard focus (there is no window manager to do it).
e2e_focus() {
  xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
  sleep 0.2
}

# Keys to the window that has the focus, one at a time, with a pause for the menus to open.
e2e_keys() {
  local key
  for key in "$@"; do
    xdotool key "$key"
    sleep 0.25
  done
}

e2e_type() {
  xdotool type --delay 60 "$1"
  sleep 0.2
}

# Clicks at x, y inside a window.
e2e_click() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
  sleep 0.3
}

# Waits for a file to appear (or, with "gone", to disappear).
e2e_wait_file() {
  local path=$1 want=${2:-there} _
  for _ in $(seq 1 "$e2e_tries"); do
    if [ "$want" = gone ]; then [ ! -e "$path" ] && return 0; else [ -e "$path" ] && return 0; fi
    sleep 0.1
  done
  return 1
}

# The file's bytes as a printable C-style string, for comparisons and messages.
e2e_bytes() {
  od -An -c "$1" | tr -s ' \n' ' '
}
