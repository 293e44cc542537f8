#!/usr/bin/env bash
# Configures and builds the project into build/ (installing missing packages first).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ensure_packages
WERROR=OFF
if [ "${CI:-}" = "true" ]; then WERROR=ON; fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DWERROR=${WERROR} >/dev/null
cmake --build build
