// The smart image of a play object: the picture the player made of it in an earlier scene, saved by
// the smart-object renderer together with its offset.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/math_utils.h"
#include "core/saved_data.h"
#include "engine/application.h"
#include "engine/engine.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/render/sprite.h"
#include "engine/render/texture2d.h"
#include "engine/transform.h"
#include "framework/play_obj.h"

namespace Vantor {

namespace {

constexpr const char* kSmartObjectName = "smart_obj";
constexpr float kSmartPixelsPerUnit = 100.0f;
// Sprites drawn at this density are the ones a smart image replaces at full size.
constexpr float kSmartSourcePixelsPerUnit = 50.0f;

// The file's bytes; none when it is missing or cannot be read.
std::optional<std::vector<std::uint8_t>> ReadFile(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

// The stored offset of one axis, scaled to the object; 0 when it was never stored.
float StoredOffset(const std::string& key, float localScale) {
  const auto text = Kestrova::SavedData::GetString(key, std::nullopt);
  if (!text) return 0;
  return Kestrova::MathUtils::ParseFloat(*text, 0.0f) * localScale * 2;
}

}  // namespace

void PlayObj::InitSmart() {
  if (dontInitSmart) return;
  const bool smartObject = object().name() == kSmartObjectName;
  const int id = smartObject ? smartObjectID : imgID;

  if (smartObject && smartObjectID == 0) {
    // A smart object without a picture of its own stays invisible unless others are drawn into it.
    if (!drawIntoSmartByID.empty()) return;
    if (auto* sprite = m_spriteRenderer.get()) sprite->color = engine::Color(0, 0, 0, 0);
    return;
  }

  const std::string prefix = "resource_" + std::to_string(id);
  const engine::Vector3& scale = transform().localScale();
  const engine::Vector3 offset(StoredOffset(prefix + "_offset_x", scale.x), StoredOffset(prefix + "_offset_y", scale.y), 0);

  auto* renderer = m_spriteRenderer.get();
  if (!renderer) return;
  const std::filesystem::path file = std::filesystem::path(engine::Engine::Current().application().persistentDataPath) /
                                     "smart" / ("smartObj_" + std::to_string(id) + ".png");
  const auto bytes = ReadFile(file);
  if (!bytes) return;
  auto texture = std::make_shared<engine::Texture2D>(2, 2, engine::TextureFormat::RGB8);
  // A damaged picture is no picture: the object keeps its own sprite.
  if (!texture->LoadImage(*bytes)) return;
  auto picture = engine::Sprite::Create(
      texture, engine::Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
      engine::Vector2(0.5f, 0.5f), kSmartPixelsPerUnit);
  picture->name = file.stem().string();

  if (renderer->sprite && renderer->sprite->pixelsPerUnit() == kSmartSourcePixelsPerUnit) createdBySmart = true;
  renderer->sprite = picture;
  if (!doNotApplySmartOffset) transform().Translate(offset, engine::Space::Self);
}

}  // namespace Vantor
