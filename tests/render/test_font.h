#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/text/font.h"

// The font shipped in the game's data, read straight from the source tree.
inline std::filesystem::path ShippedFontFolder() {
  const char* source = std::getenv("GAME_SOURCE_DIR");
  return std::filesystem::path(source ? source : ".") / "game" / "resources" / "Fonts";
}

inline std::shared_ptr<engine::Font> ShippedFont() {
  static std::shared_ptr<engine::Font> font =
      engine::Font::FromFile(ShippedFontFolder() / "DejaVuSans.ttf", ShippedFontFolder() / "DejaVuSans-Bold.ttf");
  return font;
}
