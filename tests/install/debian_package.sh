#!/usr/bin/env bash
# Usage: debian_package.sh <build folder> <version>
# Builds the Debian package into a temporary folder and checks its name, its dependencies and
# that everything it holds lies under /usr.
set -uo pipefail

build=$1
version=$2
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$build" && cpack -G DEB -B "$work" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; exit 1; }
package=$work/pelorin_${version}_$(dpkg --print-architecture).deb
[ -f "$package" ] || { echo "FAIL: no $package among: $(ls "$work")" >&2; exit 1; }

depends=$(dpkg-deb --field "$package" Depends)
# Read from the program's libraries, and the two that no library names.
for needed in libqt6widgets6 libqt6printsupport6 libqt6charts6 libxlsxwriter4 libsqlite3-0 libminizip1 libpq5 fonts-noto-core qt6-qpa-plugins; do
    [[ ", $depends," == *", $needed"[\ ,]* ]] || fail "Depends lacks $needed: $depends"
done

paths=$(dpkg-deb --contents "$package" | awk '{ print $6 }')
outside=$(grep -v -e '^\./$' -e '^\./usr/' <<<"$paths")
[ -z "$outside" ] || fail "files outside /usr: $(head -n 3 <<<"$outside")"
for file in ./usr/bin/pelorin ./usr/bin/pelorin-collect ./usr/lib/pelorin/pelorin-reportwindows.so ./usr/share/pelorin/new.dprc ./usr/share/applications/am.varkemo.Pelorin.desktop; do
    grep -qx "$file" <<<"$paths" || fail "no $file in the package"
done

[ "$failures" -eq 0 ] && echo "Debian package: all checks passed"
exit $((failures > 0))
