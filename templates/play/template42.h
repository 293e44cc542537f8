#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/handle.h"
#include "framework/play_obj.h"
#include "framework/template.h"

namespace Vantor {

class Template42Layer;

// The cut-into-slices scene: the child drags a cutting tool across objects (the scene's slicing
// controller cuts them) until every one is completed; then, once the tool is let go, every piece is
// given the play object and scripted animations of the object it was cut from and the end
// animations play. With `showNextButton` the scene shows its next button instead and waits for it.
class Template42 : public Template {
  ENGINE_CLASS(Template42, Template)

 public:
  std::vector<engine::Handle<Template42Layer>> allLayers;
  engine::Handle<PlayObj> btnNext;
  bool showNextButton = false;
  int slices = 0;
  engine::Handle<engine::AudioSource> audioSource;

  static void Describe(engine::ComponentBuilder<Template42>& d) {
    d.Field("showNextButton", &Template42::showNextButton).Field("slices", &Template42::slices);
  }

  bool IsSceneCompleted() const;
  void PlaySound(const std::shared_ptr<engine::AudioClip>& audioClip);

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  // Every piece (and uncut object) takes copies of its layer's play object and animations.
  void CopyPlayObjectsOntoPieces();
};

}  // namespace Vantor
