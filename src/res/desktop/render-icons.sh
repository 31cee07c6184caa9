#!/usr/bin/env bash
# Renders the program's icon into the PNG sizes of the hicolor theme (needs librsvg2-bin).
# The 16-pixel size has its own drawing; the others are the scalable icon.
set -euo pipefail
cd "$(dirname "$0")"

name=am.varkemo.Pelorin
for size in 16 22 24 32 48 64 128 256; do
    source=icons/hicolor/scalable/apps/$name.svg
    [ "$size" -eq 16 ] && source=$name-16.svg
    mkdir -p "icons/hicolor/${size}x${size}/apps"
    rsvg-convert --width "$size" --height "$size" "$source" --output "icons/hicolor/${size}x${size}/apps/$name.png"
done
