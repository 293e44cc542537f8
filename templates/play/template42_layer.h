#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/handle.h"
#include "engine/physics/polygon_collider_2d.h"
#include "templates/play/sliceable_template.h"
#include "templates/play/template42_tool.h"

namespace Vantor {

class Template42;

// An object of the cut-into-slices template: counts its cuts and pays coins and experience once,
// when it is completed while a tool is dragged. Completed after `slices` + 1 cuts.
class Template42Layer : public SliceableTemplate {
  ENGINE_CLASS(Template42Layer, SliceableTemplate)

 public:
  engine::Handle<Template42> template42;
  std::vector<engine::Handle<Template42Tool>> allTools;
  engine::Handle<Template42Tool> activeTool;
  engine::Handle<engine::PolygonCollider2D> layerCollider;
  std::shared_ptr<engine::AudioClip> slicedSound;
  int coinsValue = 0;
  int expValue = 0;
  int slices = 0;
  int sliceNum = 0;
  bool awarded = false;

  static void Describe(engine::ComponentBuilder<Template42Layer>& d);

  bool isLayerCompleted() const { return sliceNum > slices; }
  void GiveCoins();
  void FindActiveTool();

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;
};

}  // namespace Vantor
