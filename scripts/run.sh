#!/usr/bin/env bash
# Builds if needed, then runs the game headless with its defaults. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh >/dev/null
exec build/apps/game --data game "$@"
