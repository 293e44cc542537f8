#!/usr/bin/env bash
# Installs missing packages, configures, builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh

# The lines this change touches follow .clang-format (STYLE.md).
bash scripts/format_check.sh
ctest --test-dir build --output-on-failure -j"$(nproc)" --timeout 300

# The fuzz targets of the readers of outside input, for a fixed time each.
for target in build/fuzz/*_fuzz; do
  "$target" --seconds 20 --seed 1
done

# The concurrency tests once more under ThreadSanitizer (only their executable is built).
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Release -DSANITIZE_THREAD=ON \
  -DWERROR="$( [ "${CI:-}" = "true" ] && echo ON || echo OFF )" >/dev/null
cmake --build build-tsan --target concurrency_tests
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/scripts/tsan.supp" \
  ./build-tsan/concurrency_tests

# Every test once more under AddressSanitizer, with leak checks.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Release -DSANITIZE_ADDRESS=ON \
  -DWERROR="$( [ "${CI:-}" = "true" ] && echo ON || echo OFF )" >/dev/null
cmake --build build-asan
ASAN_OPTIONS="detect_leaks=1 halt_on_error=1" \
  ctest --test-dir build-asan --output-on-failure -j"$(nproc)" --timeout 600
