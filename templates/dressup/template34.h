#pragma once

#include <vector>

#include "engine/handle.h"
#include "framework/play_obj.h"
#include "framework/template.h"

namespace Vantor {

class Template34Layer;

// The scrubbing template: dirt, foam or stains (play objects with a Template34Layer) go away while a
// scrubbing tool, or without tools the finger, rubs them. When every layer is done the scene ends at
// once, or shows its next button ("btn_next") and waits for it.
class Template34 : public Template {
  ENGINE_CLASS(Template34, Template)

 public:
  bool showNextButton = false;

  // Run time.
  std::vector<engine::Handle<Template34Layer>> allLayers;
  engine::Handle<PlayObj> btnNext;

  static void Describe(engine::ComponentBuilder<Template34>& d) {
    d.Field("showNextButton", &Template34::showNextButton);
  }

  // Every layer done (true without layers).
  bool IsSceneCompleted() const;

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;
};

}  // namespace Vantor
