#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the .deb with CPack and checks its control fields and the files it carries.
# Usage: check_deb.sh BUILD_DIR SOURCE_DIR [WITH_CUPS: 1 or 0, 1 when left out]
set -euo pipefail
build=$1 src=$2

for tool in cpack dpkg-deb dpkg-shlibdeps; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is missing (scripts/install-deps.sh installs dpkg-dev)"
    exit 77
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 || {
  cat "$work/cpack.log"
  exit 1
}
debs=("$work"/rapidomath_*.deb)
[ -f "${debs[0]}" ] || { echo "FAIL: cpack made no rapidomath_*.deb"; ls "$work"; exit 1; }
deb=${debs[0]}

status=0
fail() {
  echo "FAIL: $*"
  status=1
}
field() { dpkg-deb -f "$deb" "$1"; }

[ "$(field Package)" = rapidomath ] || fail "package name is '$(field Package)'"
[ "$(field Section)" = education ] || fail "section is '$(field Section)'"
depends=$(field Depends)
# libcups2 is loaded when the teacher prints: dpkg-shlibdeps cannot see it.
printing_deps=()
[ "${3:-1}" = 1 ] && printing_deps=(libcups2)
# libqt6gui6 reads the guide's Markdown (with md4c) and its PNG pictures.
# libxlsxwriter4 writes the class report's workbook.
for dep in fonts-liberation qt6-translations-l10n libqt6widgets6 libqt6gui6 libqt6core6 libqt6multimedia6 \
  libqt6charts6 libxlsxwriter4 libqt6texttospeech6 qt6-speech-speechd-plugin speech-dispatcher \
  speech-dispatcher-espeak-ng "${printing_deps[@]}"; do
  [[ ", $depends," == *", $dep"[\ ,]* ]] || fail "Depends lacks $dep: $depends"
done

dpkg-deb -c "$deb" | awk '{ $1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, ""); print }' >"$work/contents"
for path in ./usr/bin/rapidomath \
  ./usr/share/applications/fr.rapidomath.Rapidomath.desktop \
  ./usr/share/icons/hicolor/scalable/apps/fr.rapidomath.Rapidomath.svg \
  ./usr/share/metainfo/fr.rapidomath.Rapidomath.metainfo.xml; do
  grep -qxF "$path" "$work/contents" || fail "the package does not carry $path"
done
for page in guide-enseignant.md guide-calculs.md; do
  grep -qxF "./usr/share/rapidomath/guide/$page" "$work/contents" || fail "the package does not carry the guide's $page"
done
pictures=$(grep -c '^\./usr/share/rapidomath/guide/screenshots/.*\.png$' "$work/contents" || true)
shown=$(cat "$src/docs/guide-enseignant.md" "$src/docs/guide-calculs.md" | grep -oE '\]\(screenshots/[^)]+\)' | sort -u | wc -l)
[ "$pictures" -eq "$shown" ] && [ "$pictures" -gt 0 ] ||
  fail "the package carries $pictures pictures of the guide, its pages show $shown"
for module in lecteur-sons graphique voix; do
  grep -qE "^\./usr/lib/.*rapidomath/librapidomath-$module\.so$" "$work/contents" ||
    fail "the package does not carry the module librapidomath-$module.so"
done

shipped=$(grep -c '^\./usr/share/rapidomath/calculs/Fichier [0-9]*\.txt$' "$work/contents" || true)
expected=0
[ -d "$src/data" ] && expected=$(find "$src/data" -maxdepth 1 -name 'Fichier *.txt' | wc -l)
[ "$shipped" -eq "$expected" ] || fail "the package carries $shipped description files, data/ holds $expected"
if grep -q '^\./usr/local/' "$work/contents"; then
  fail "the package installs under /usr/local"
fi

if [ "$status" -eq 0 ]; then
  echo "$(basename "$deb"): $(dpkg-deb -f "$deb" Installed-Size) KiB installed, Depends: $depends"
fi
exit "$status"
