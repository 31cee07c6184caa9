#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it on the template school file.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel "$(nproc)" --target pelorin pelorin_template
exec build/pelorin "$@"
