#pragma once

#include <string>
#include <vector>

#include "animation/draw_layer.h"
#include "engine/handle.h"
#include "framework/play_obj.h"
#include "framework/template.h"
#include "framework/template_kind.h"

namespace Vantor {

// The drawing template: the scene's drawing layers (DrawLayer) take strokes from its tools and
// measure their own coverage. The scene ends as soon as every layer is done, or at the next button:
// the tools are switched off, the base end sequence runs and each layer's reference picture raises
// END. The template also decides how each layer completes, gathers the layers into the scene's
// smart object, and restores the tools bought in earlier visits of the scene.
class Template40 : public Template, public TemplateKind {
  ENGINE_CLASS(Template40, Template)

 public:
  // ---- Scene data ----
  bool autoCompleteLayers = true;          // copied into every layer's autoComplete
  bool eraseLayerToCompleteScene = false;  // layers that start drawn complete by being erased

  // ---- State ----
  engine::Handle<PlayObj> nextButton;
  std::vector<engine::Handle<DrawLayer>> layers;
  // The `imgID`s of the tools bought in this scene; tools append to it when a purchase lifts a lock.
  std::vector<int> unlockedToolsList;

  static void Describe(engine::ComponentBuilder<Template40>& d) {
    d.Field("autoCompleteLayers", &Template40::autoCompleteLayers)
        .Field("eraseLayerToCompleteScene", &Template40::eraseLayerToCompleteScene)
        .Method("DisableTools", &Template40::DisableTools);
  }

  std::vector<int>* UnlockedTools() override { return &unlockedToolsList; }
  bool IsColouring() const override { return true; }

  // Every layer is done (also when there is none).
  bool SceneCompleted() const;
  // Every tool of the scene stops taking drags, goes home and loses its box collider.
  void DisableTools();
  std::vector<engine::Handle<engine::Object>> GetItemsDrawToSmartList(const std::string& filter) override;
  void PlayEndAnimationsAndSounds() override;

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;
};

}  // namespace Vantor
