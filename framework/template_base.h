/*
 * Holds the settings a scene's template is configured with and describes them to the engine by
 * name; the behaviour that uses them is in Template.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/component.h"
#include "engine/object.h"

namespace Vantor {

// The scene settings every template carries.
class TemplateBase : public engine::Component {
  ENGINE_CLASS(TemplateBase, engine::Component)

 public:
  std::string sceneID;  // the scene's number as text ("12")
  // A starting value: a matching redirect rule or a random pick replaces it at run time.
  std::string nextScene;
  bool transition = false;
  // Template::OnCreate adds `soundtrack` here when the list is empty.
  std::vector<std::shared_ptr<engine::AudioClip>> soundtracks;
  std::shared_ptr<engine::AudioClip> soundtrack;  // used when `soundtracks` is empty
  std::shared_ptr<engine::AudioClip> introSound;
  // The scene the home button loads in place of the last map.
  std::string overrideHomeButton;
  // Limits the override to players coming from this scene; empty means no limit.
  std::string overrideHomeButtonIfEneteredFrom;

  static void Describe(engine::ComponentBuilder<TemplateBase>& d) {
    d.Field("sceneID", &TemplateBase::sceneID)
        .Field("nextScene", &TemplateBase::nextScene)
        .Field("transition", &TemplateBase::transition)
        .Field("soundtracks", &TemplateBase::soundtracks)
        .Field("soundtrack", &TemplateBase::soundtrack)
        .Field("introSound", &TemplateBase::introSound)
        .Field("overrideHomeButton", &TemplateBase::overrideHomeButton)
        .Field("overrideHomeButtonIfEneteredFrom", &TemplateBase::overrideHomeButtonIfEneteredFrom);
  }
};

}  // namespace Vantor
