#!/usr/bin/env bash
# Builds if needed, then runs the game headless. The player's data (stored settings and the persistent
# data folder "<folder>/persistent") stays in a per-user folder, so runs in a row are later sessions
# of one player:
#   --player-data DIR   keep the player's data in DIR instead of ~/.local/share/kestrova-game
# Other arguments go to the game (`build/apps/game --help` lists them).
set -euo pipefail
cd "$(dirname "$0")/.."
player_data="${XDG_DATA_HOME:-${HOME:-/tmp}/.local/share}/kestrova-game"
args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --player-data)
      [ $# -ge 2 ] || { echo "missing value after --player-data" >&2; exit 2; }
      player_data="$2"
      shift 2
      ;;
    *)
      args+=("$1")
      shift
      ;;
  esac
done
bash scripts/build.sh >/dev/null
exec build/apps/game --data game --app-folder "$player_data" "${args[@]}"
