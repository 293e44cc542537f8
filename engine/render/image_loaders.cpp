/*
 * Registers loaders that turn picture files into textures and sprites. Both go through
 * LoadTexture, so a file that cannot be opened or decoded gives null for either type.
 */
#include "engine/render/image_loaders.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "engine/resources.h"
#include "engine/render/sprite.h"
#include "engine/render/texture2d.h"

namespace engine {
namespace {

std::shared_ptr<Texture2D> LoadTexture(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return nullptr;
  std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto texture = std::make_shared<Texture2D>();
  if (!texture->LoadImage(data)) return nullptr;
  // The stem drops folder and extension: ui/coin.png gives coin.
  texture->name = file.stem().string();
  return texture;
}

}  // namespace

void RegisterImageLoaders(Resources& resources) {
  resources.RegisterLoader<Texture2D>({".png", ".jpg", ".jpeg"}, LoadTexture);
  resources.RegisterLoader<Sprite>(
      {".png", ".jpg", ".jpeg"}, [](const std::filesystem::path& file) -> std::shared_ptr<Sprite> {
        auto texture = LoadTexture(file);
        if (!texture) return nullptr;
        // The rect spans the whole texture in pixels, so it can be built only after loading has
        // succeeded.
        auto sprite = Sprite::Create(
            texture, Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())));
        sprite->name = texture->name;
        return sprite;
      });
}

}  // namespace engine
