#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages the build and the tests need; does nothing when all are there.
# (qt6-declarative-dev: Qt TextToSpeech's CMake package asks for its QmlIntegration headers.)
set -euo pipefail
packages=(
  cmake g++ make pkg-config clang-format mold
  qt6-base-dev qt6-multimedia-dev qt6-charts-dev libqt6opengl6-dev qt6-translations-l10n
  libxlsxwriter-dev python3-openpyxl
  fonts-liberation
  xvfb xauth xdotool x11-xkb-utils
  poppler-utils
  pulseaudio pulseaudio-utils
  qt6-speech-dev libqt6texttospeech6 qt6-speech-speechd-plugin speech-dispatcher speech-dispatcher-espeak-ng
  qt6-declarative-dev
  cups printer-driver-cups-pdf libcups2-dev
  desktop-file-utils appstream dpkg-dev file
  imagemagick
  openssh-server sshfs fuse3 libfaketime
  universal-ctags wfrench wamerican python3
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
