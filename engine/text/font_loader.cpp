/*
 * Registers a ".ttf" loader that hands Font::FromFile the file and its optional "-Bold" neighbour.
 */
#include "engine/text/font_loader.h"

#include <stdexcept>

#include "engine/resources.h"
#include "engine/text/font.h"

namespace engine {

void RegisterFontLoader(Resources& resources) {
  resources.RegisterLoader<Font>({".ttf"}, [](const std::filesystem::path& file) -> std::shared_ptr<Font> {
    std::filesystem::path bold = file.parent_path() / (file.stem().string() + "-Bold" + file.extension().string());
    std::error_code ignored;
    // The error_code overload reports a failed lookup as false instead of throwing, so it counts
    // as no bold file.
    if (!std::filesystem::is_regular_file(bold, ignored)) bold.clear();
    std::string error;
    auto font = Font::FromFile(file, bold, &error);
    if (!font) throw std::runtime_error(error);
    return font;
  });
}

}  // namespace engine
