/*
 * Shows saved smart-object pictures on a skeleton's slots. OnFirstFrame takes the records of
 * smartSlots in order: LoadSmartTexture reads a record's PNG from disk and marks two of its
 * pixels, then ApplySlotSprite puts the sprite on the skeleton. A null sprite ends that record's
 * path early, so its slot keeps what it showed and the next record is still tried.
 */
#include "animation/spine_smart_controller.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "animation/smart_object_generator_template45.h"
#include "engine/animation/skeleton.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/animation/skeleton_data.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render/texture2d.h"

ENGINE_REGISTER_COMPONENT(SpineSmartController);

void SpineSmartController::OnFirstFrame() {
  for (const SmartController& record : smartSlots) {
    std::string id = record.smartID;
    // Whitespace goes from anywhere in the id, not just its ends, so " 1 2" looks for
    // smartObj_12.png. The work is done on a copy; the record keeps its text.
    std::erase_if(id, [](unsigned char c) { return std::isspace(c) != 0; });
    if (id.empty()) continue;
    if (auto sprite = LoadSmartTexture(id)) ApplySlotSprite(record.slot, std::move(sprite));
  }
}

std::shared_ptr<engine::Sprite> SpineSmartController::LoadSmartTexture(const std::string& smartID) {
  const std::filesystem::path file = SmartObjectGeneratorTemplate45::SmartFolder() + "smartObj_" + smartID + ".png";
  std::ifstream in(file, std::ios::binary);
  if (!in) return nullptr;
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.empty()) return nullptr;
  auto texture = std::make_shared<engine::Texture2D>();
  if (!texture->LoadImage(bytes)) {
    engine::Engine::Current().log().Warning(
        "SpineSmartController.LoadSmartTexture: a damaged picture, taken as missing: " + file.string());
    return nullptr;
  }
  const int w = texture->width(), h = texture->height();
  const long long pixels = static_cast<long long>(w) * h;
  // With a single row or no pixels, index w would lie outside the picture. A 4 × 1 picture gives 4
  // >= 4 and is refused; 4 × 2 passes, and indexes 4 and 6 become (0, 1) and (2, 1).
  if (w < 0 || w >= pixels) return nullptr;
  const engine::Color mark(1, 1, 1, 0.1f);
  // Pixels by index, row by row from the bottom: w (the second row's first) and w × h − 2.
  for (const long long i : {static_cast<long long>(w), pixels - 2})
    texture->SetPixel(static_cast<int>(i % w), static_cast<int>(i / w), mark);
  texture->Apply();
  return engine::Sprite::Create(texture, engine::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)));
}

void SpineSmartController::ApplySlotSprite(const std::string& slotName, std::shared_ptr<engine::Sprite> sprite) {
  auto* skeleton = object().GetComponent<engine::SkeletonAnimation>();
  if (!skeleton || !skeleton->valid() || !skeleton->skeletonDataAsset) return;
  const engine::SkeletonData& data = *skeleton->skeletonDataAsset;
  const int slot = data.FindSlot(slotName);
  const engine::SkeletonSkin* skin = data.defaultSkin();
  // The attachment is looked up by the slot's own name, so a slot whose attachment is named
  // differently is refused here.
  if (slot < 0 || !skin || !skin->Find(slot, slotName)) {
    engine::Engine::Current().log().Warning("not found slot: " + slotName);
    return;
  }
  // Skin and pose come before the sprite, so neither is applied over it in this call.
  skeleton->SetSkin("default");
  skeleton->SetToSetupPose();
  // The skeleton's own copy of the attachment, showing the picture at its size.
  skeleton->SetSlotSprite(slotName, slotName, std::move(sprite));
  skeleton->Update(0);
}
