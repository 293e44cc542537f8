#!/usr/bin/env bash
# Renders the game's pictures: every game/art/NAME.svg becomes game/resources/Sprites/NAME.png at the
# picture's own size (100 pixels are one world unit). The PNGs are kept in the repo, so neither the
# build nor a run needs this; run it after changing a picture. Needs rsvg-convert (Debian package
# librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v rsvg-convert >/dev/null; then
  echo "rsvg-convert is missing: apt-get install librsvg2-bin" >&2
  exit 1
fi
for svg in game/art/*.svg; do
  name="$(basename "$svg" .svg)"
  rsvg-convert --format png --output "game/resources/Sprites/$name.png" "$svg"
done
echo "drew $(ls game/art/*.svg | wc -l) pictures into game/resources/Sprites"
