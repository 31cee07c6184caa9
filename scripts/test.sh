#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test headless. Under CI (or with
# PELORIN_SANITIZERS=1) everything is then built again with the address and undefined-behaviour
# sanitizers in build-sanitize, and every test runs there too.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
# In CI a warning fails the build.
werror=OFF
[ "${CI:-}" = true ] && werror=ON
sanitizers=${PELORIN_SANITIZERS:-0}
[ "${CI:-}" = true ] && sanitizers=1

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELORIN_WARNINGS_AS_ERRORS=$werror >/dev/null
cmake --build build --target format-check
cmake --build build --parallel "$(nproc)"
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)")

[ "$sanitizers" = 1 ] || exit 0
# The sanitizers' code makes GCC warn falsely (array bounds, uninitialized values); the build
# above has already failed on any warning.
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELORIN_WARNINGS_AS_ERRORS=OFF -DPELORIN_SANITIZE=ON \
    >/dev/null
cmake --build build-sanitize --parallel "$(nproc)"
# Any finding fails its test, leaks included; only leaks inside system libraries are suppressed.
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:check_initialization_order=1:strict_init_order=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$PWD/tests/leak-suppressions.txt:print_suppressions=0
cd build-sanitize
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)"
