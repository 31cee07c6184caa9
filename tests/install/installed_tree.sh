#!/usr/bin/env bash
# Usage: installed_tree.sh <build folder> <version>
# Installs the build into a temporary prefix, then checks the installed files and their modes,
# validates the desktop entry, the AppStream metainfo and the MIME type with the desktop's own
# tools, asks xdg-mime what it makes of school files, and starts the installed program.
set -uo pipefail

build=$1
version=$2
id=am.varkemo.Pelorin
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

work=$(mktemp -d)
program_pid=""
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

prefix=$work/usr
cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "FAIL: cmake --install" >&2; exit 1; }

# --- the installed tree: exactly these files, with these modes -------------------------------
icon_sizes=(16 22 24 32 48 64 128 256)
expected=(
    "755 bin/pelorin"
    "755 bin/pelorin-collect"
    "644 lib/pelorin/pelorin-reportwindows.so"
    "644 share/pelorin/new.dprc"
    "644 share/pelorin/help.htm"
    "644 share/applications/$id.desktop"
    "644 share/metainfo/$id.metainfo.xml"
    "644 share/mime/packages/$id.xml"
    "644 share/icons/hicolor/scalable/apps/$id.svg"
)
for size in "${icon_sizes[@]}"; do
    expected+=("644 share/icons/hicolor/${size}x${size}/apps/$id.png")
done
actual=$(cd "$prefix" && find . -type f -printf '%m %P\n' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
[ "$actual" = "$wanted" ] || fail "installed tree differs:"$'\n'"$(diff <(echo "$wanted") <(echo "$actual"))"

png_size() { # width x height from the PNG header
    od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'
}
for size in "${icon_sizes[@]}"; do
    png=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
    [ -f "$png" ] && [ "$(png_size "$png")" != "${size}x${size}" ] && fail "$png is $(png_size "$png")"
done

# --- validators ---------------------------------------------------------------------------------
desktop=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$id.metainfo.xml
mimexml=$prefix/share/mime/packages/$id.xml
desktop-file-validate "$desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$metainfo" >"$work/appstream.txt" 2>&1 || fail "appstreamcli: $(cat "$work/appstream.txt")"
xmllint --noout "$mimexml" "$metainfo" || fail "xmllint"

# --- the files name each other consistently ------------------------------------------------------
entry() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(entry Exec)" = "pelorin %f" ] || fail "Exec is '$(entry Exec)'"
[ "$(entry Icon)" = "$id" ] || fail "Icon is '$(entry Icon)'"
mimetype=$(xmllint --xpath 'string(//*[local-name()="mime-type"]/@type)' "$mimexml")
[ "$(entry MimeType)" = "$mimetype;" ] || fail "MimeType '$(entry MimeType)' is not '$mimetype;'"
meta() { xmllint --xpath "string($1)" "$metainfo"; }
[ "$(meta '/component/id')" = "$id" ] || fail "metainfo id"
[ "$(meta '/component/launchable')" = "$id.desktop" ] || fail "metainfo launchable"
[ "$(meta '/component/provides/mediatype')" = "$mimetype" ] || fail "metainfo mediatype"
[ "$(meta '/component/releases/release[1]/@version')" = "$version" ] || fail "metainfo's newest release is not $version"

# --- the installed program answers without a display -----------------------------------------------
answer=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$prefix/bin/pelorin" --version)
[ $? -eq 0 ] && [ "$answer" = "Varkemo (pelorin) $version" ] || fail "--version answered '$answer'"

# --- school files are recognised by name and by their first bytes ------------------------------
xdg_home=$work/xdg
mkdir -p "$xdg_home/mime/packages" "$work/files"
cp "$mimexml" "$xdg_home/mime/packages/"
XDG_DATA_HOME="$xdg_home" update-mime-database "$xdg_home/mime" || fail "update-mime-database"
template=$prefix/share/pelorin/new.dprc
cp "$template" "$work/files/Yerevan_School.dprc"
cp "$template" "$work/files/renamed-template"
# The template's plain archive: every byte shifted back by the program's constant 0x5B.
LC_ALL=C tr '\000-\377' '\245-\377\000-\244' <"$template" >"$work/files/plain-archive"
[ "$(head -c4 "$work/files/plain-archive")" = $'PK\003\004' ] || fail "the unshifted template is no ZIP archive"

command -v mimetype >/dev/null || fail "mimetype (libfile-mimeinfo-perl) is missing; xdg-mime would guess with file(1)"
filetype() {
    env -u KDE_FULL_SESSION -u GNOME_DESKTOP_SESSION_ID -u DISPLAY -u WAYLAND_DISPLAY \
        XDG_CURRENT_DESKTOP=X-Generic XDG_DATA_HOME="$xdg_home" XDG_DATA_DIRS=/usr/share \
        xdg-mime query filetype "$1"
}
for case in "Yerevan_School.dprc $mimetype" "renamed-template $mimetype" "plain-archive application/zip"; do
    read -r name expected_type <<<"$case"
    got=$(filetype "$work/files/$name")
    [ "$got" = "$expected_type" ] || fail "xdg-mime: $name is '$got', not $expected_type"
done

# --- the installed program starts on its installed template ----------------------------------------
home=$work/home
mkdir -p "$home"
HOME=$home QT_QPA_PLATFORM=offscreen "$prefix/bin/pelorin" >"$work/program.log" 2>&1 &
program_pid=$!
database=$home/.pelorin/temp.mdb
for _ in $(seq 300); do
    [ "$(head -c15 "$database" 2>/dev/null)" = "SQLite format 3" ] && break
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
done
[ "$(head -c15 "$database" 2>/dev/null)" = "SQLite format 3" ] \
    || fail "the installed program did not unpack its template: $(cat "$work/program.log")"

[ "$failures" -eq 0 ] && echo "installed tree: all checks passed"
exit $((failures > 0))
