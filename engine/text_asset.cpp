/*
 * Reads a whole file in binary mode into text, then copies those characters to bytes, so both hold
 * the same content; an empty file still yields an asset.
 */
#include "engine/text_asset.h"

#include <fstream>
#include <iterator>

namespace engine {

std::shared_ptr<TextAsset> TextAsset::LoadFromFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  auto asset = std::make_shared<TextAsset>();
  asset->name = path.stem().string();
  asset->text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) return nullptr;
  asset->bytes.assign(asset->text.begin(), asset->text.end());
  return asset;
}

}  // namespace engine
