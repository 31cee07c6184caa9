#!/usr/bin/env bash
# Installs the Debian packages needed to build, run and test the program.
# Quick when everything is there already.
set -euo pipefail

packages=(
    build-essential cmake pkg-config clang-format
    qt6-base-dev qt6-charts-dev libqt6opengl6-dev libgl-dev libfontconfig-dev
    libsqlite3-dev zlib1g-dev libminizip-dev libdeflate-dev libxlsxwriter-dev libpq-dev
    postgresql
    fonts-noto-core fonts-dejavu-core
    xvfb xauth libxcb1-dev
    desktop-file-utils appstream libxml2-utils shared-mime-info xdg-utils libfile-mimeinfo-perl
    dpkg-dev file librsvg2-bin
    unzip poppler-utils
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
