#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/handle.h"
#include "engine/render/texture2d.h"

// Carries the painted strokes of a scene into the next one. So far it registers itself as the current
// instance and counts the masks handed to it; saving, restoring and combining join it with the
// persistent draw materials themselves.
class PersistantDrawMaterials : public engine::Component {
  ENGINE_CLASS(PersistantDrawMaterials, engine::Component)

 public:
  static engine::Handle<PersistantDrawMaterials> instance;

  // Loading one of these scenes drops the kept strokes.
  std::vector<std::string> clearScenes;

  // The number of masks of each CombineAndSaveMasks call, oldest first.
  std::vector<std::size_t> combinedMaskCounts;

  static void Describe(engine::ComponentBuilder<PersistantDrawMaterials>& d) {
    d.Field("clearScenes", &PersistantDrawMaterials::clearScenes);
  }

  // Merges mask textures of equal size into one combined mask.
  void CombineAndSaveMasks(const std::vector<std::shared_ptr<engine::Texture2D>>& masks) {
    combinedMaskCounts.push_back(masks.size());
  }

  // The oldest combined mask, or none. Combining joins with the persistent draw materials themselves;
  // until then there is none.
  std::shared_ptr<engine::Texture2D> GetCombinedMask() const { return nullptr; }

  static void ResetForTests() { instance.reset(); }

 protected:
  void OnCreate() override;
  void OnRemoved() override;
};
