#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a temporary prefix, as a Debian package would lay it out, and checks
# that every file is where the desktop and the program look for it.
# Usage: check_install.sh BUILD_DIR SOURCE_DIR HAS_CALCULS_TOOL(0|1)
set -euo pipefail
build=$1 src=$2 has_tool=$3

for tool in desktop-file-validate appstreamcli; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is missing (scripts/install-deps.sh installs it)"
    exit 77
  fi
done

work=$(mktemp -d)
launched=""
cleanup() {
  [ -n "$launched" ] && kill "$launched" 2>/dev/null || true
  # The program started a speech server for the session of its runtime folder, which writes its
  # log there for a moment after the program ends: stop it, and let it finish before removing.
  pkill -f -- "--socket-path $work/" 2>/dev/null || true
  rm -rf "$work" 2>/dev/null || { sleep 2 && rm -rf "$work"; } || true
}
trap cleanup EXIT
prefix=$work/usr
cmake --install "$build" --prefix "$prefix" >/dev/null

status=0
fail() {
  echo "FAIL: $*"
  status=1
}
need() {
  [ -f "$prefix/$1" ] || fail "$1 is not installed"
}

need bin/rapidomath
[ -x "$prefix/bin/rapidomath" ] || fail "bin/rapidomath is not executable"
if [ "$has_tool" = 1 ]; then
  need bin/rapidomath-calculs
  [ -x "$prefix/bin/rapidomath-calculs" ] || fail "bin/rapidomath-calculs is not executable"
fi

# The sounds, chart and speech modules, in the folder the installed program looks in.
for module in librapidomath-lecteur-sons.so librapidomath-graphique.so librapidomath-voix.so; do
  [ -n "$(find "$prefix" -path "*/rapidomath/$module" -type f)" ] || fail "the module $module is not installed"
done
# The program loads Qt Multimedia, Qt Charts and Qt TextToSpeech with its modules, late: it does not link them.
if command -v readelf >/dev/null; then
  needed=$(readelf -d "$prefix/bin/rapidomath" | grep NEEDED || true)
  for library in Qt6Multimedia Qt6Charts Qt6TextToSpeech; do
    [[ "$needed" != *"lib$library"* ]] || fail "bin/rapidomath links lib$library"
  done
fi

desktop=share/applications/fr.rapidomath.Rapidomath.desktop
metainfo=share/metainfo/fr.rapidomath.Rapidomath.metainfo.xml
icon=share/icons/hicolor/scalable/apps/fr.rapidomath.Rapidomath.svg
need "$desktop"
need "$metainfo"
need "$icon"

# The shipped description files, byte for byte (they are Windows-1252 with CR LF).
calculs=share/rapidomath/calculs
if compgen -G "$src/data/Fichier *.txt" >/dev/null; then
  for n in $(seq 1 77); do
    f="Fichier $n.txt"
    if [ ! -f "$src/data/$f" ]; then
      fail "data/$f is missing from the sources"
    elif ! cmp -s "$src/data/$f" "$prefix/$calculs/$f"; then
      fail "$calculs/$f is missing or differs from data/$f"
    fi
  done
else
  echo "NOTE: data/ holds no description file yet; nothing to install from it"
fi

# The teacher's guide, byte for byte, with every picture its pages show, in the folder the
# installed program reads it from. The technician's page is not for pupils' eyes: not installed.
guide=share/rapidomath/guide
for page in guide-enseignant.md guide-calculs.md; do
  cmp -s "$src/docs/$page" "$prefix/$guide/$page" || fail "$guide/$page is missing or differs from docs/$page"
done
[ ! -e "$prefix/$guide/technicien.md" ] || fail "the technician's page is installed with the guide"
shown=$(cat "$prefix/$guide"/*.md 2>/dev/null | grep -oE '!\[[^]]*\]\([^)]+\)' | sed -E 's/.*\]\((.*)\)$/\1/' | sort -u || true)
[ -n "$shown" ] || fail "the installed guide shows no picture"
while IFS= read -r picture; do
  [ -z "$picture" ] && continue
  # Qt reads PNG without a plugin; any other format would need a package of its own.
  [[ "$picture" == *.png ]] || fail "the guide shows $picture, which is not a PNG picture"
  cmp -s "$src/docs/$picture" "$prefix/$guide/$picture" || fail "$guide/$picture, shown by the guide, is not installed"
done <<<"$shown"

# The desktop's own validators.
desktop-file-validate "$prefix/$desktop" || fail "desktop-file-validate refused $desktop"
appstreamcli validate --no-net "$prefix/$metainfo" >"$work/appstream.log" 2>&1 ||
  { cat "$work/appstream.log"; fail "appstreamcli refused $metainfo"; }
if command -v python3 >/dev/null; then
  python3 -c 'import sys, xml.dom.minidom as m; d = m.parse(sys.argv[1]); sys.exit(d.documentElement.tagName != "svg")' \
    "$prefix/$icon" || fail "$icon is not an SVG document"
fi

# The menu entry names a program and an icon that the package installs.
exec_line=$(sed -n 's/^Exec=//p' "$prefix/$desktop")
program=${exec_line%% *}
[ -x "$prefix/bin/$program" ] || fail "the menu entry starts '$program', which is not in bin/"
icon_name=$(sed -n 's/^Icon=//p' "$prefix/$desktop")
[ -f "$prefix/share/icons/hicolor/scalable/apps/$icon_name.svg" ] || fail "the menu's icon '$icon_name' is not installed"

# The installed programs answer --version with no display at all.
programs=(rapidomath)
[ "$has_tool" = 1 ] && programs+=(rapidomath-calculs)
for program in "${programs[@]}"; do
  version=$(cd / && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/$program" --version 2>&1) ||
    fail "'$program --version' failed without a display: $version"
  [[ "$version" =~ ^$program\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "'$program --version' printed '$version'"
done

# Started as the menu starts it, the installed program makes the user's classroom folder.
home=$work/home
mkdir -p "$home"
runtime=$work/runtime
mkdir -m 700 "$runtime"
read -r -a command <<<"$exec_line"
(cd / && HOME=$home XDG_RUNTIME_DIR=$runtime QT_QPA_PLATFORM=offscreen \
  exec "$prefix/bin/${command[0]}" "${command[@]:1}" >"$work/program.log" 2>&1) &
launched=$!
for _ in $(seq 1 300); do
  [ -d "$home/Rapidomath" ] && break
  kill -0 "$launched" 2>/dev/null || break
  sleep 0.1
done
[ -d "$home/Rapidomath" ] || { cat "$work/program.log"; fail "the menu's command did not create ~/Rapidomath"; }
# Once its window is up, it loads its installed sounds module.
for _ in $(seq 1 300); do
  grep -qF "$prefix/" "/proc/$launched/maps" 2>/dev/null &&
    grep -q 'librapidomath-lecteur-sons\.so' "/proc/$launched/maps" && break
  kill -0 "$launched" 2>/dev/null || break
  sleep 0.1
done
grep -q "rapidomath/librapidomath-lecteur-sons\.so" "/proc/$launched/maps" 2>/dev/null ||
  { cat "$work/program.log"; fail "the installed program did not load its sounds module"; }
# The chart module waits for the class report window.
! grep -q 'librapidomath-graphique\.so\|libQt6Charts' "/proc/$launched/maps" 2>/dev/null ||
  fail "the installed program loaded the chart module at start-up"
kill "$launched" 2>/dev/null || true
wait "$launched" 2>/dev/null || true
launched=""

if [ "$status" -eq 0 ]; then
  echo "installed and checked: $(find "$prefix" -type f | wc -l) files under the prefix"
fi
exit "$status"
