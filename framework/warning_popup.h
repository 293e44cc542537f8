#pragma once

#include "engine/animation/animator.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/pointer/collider_pointer_listener.h"
#include "engine/text/text_mesh.h"

namespace Vantor {

// The warning that no rewarded video can be shown (also used for other short warnings, such as no
// internet connection). Its animator slides it in and out; pressing it closes it.
class WarningPopup : public engine::Component, public engine::ColliderPointerListener {
  ENGINE_CLASS(WarningPopup, engine::Component)

 public:
  static constexpr const char* SHOW_STATE = "no_videos_available_warning";
  static constexpr const char* CLOSE_STATE = "no_videos_available_close";

  // Scene data.
  engine::Handle<engine::TextMesh> textMesh;
  engine::Handle<engine::Animator> animator;

  static void Describe(engine::ComponentBuilder<WarningPopup>& d) {
    d.Field("textMesh", &WarningPopup::textMesh)
        .Field("animator", &WarningPopup::animator)
        .Method("ShowWarning", &WarningPopup::ShowWarning);
  }

  // Plays the warning in (true) or out (false).
  void ShowWarning(bool show);

  // The scene's popup; nullptr when the scene has none.
  static WarningPopup* InScene();
  // The scene's popup shows its warning; false when the scene has none.
  static bool ShowInScene();

  // Stops whatever the animator plays and closes the warning.
  void OnColliderPressed() override;

 protected:
  // The text draws over the scene's interface.
  void OnFirstFrame() override;
};

}  // namespace Vantor
