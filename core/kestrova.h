#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/type_builder.h"

namespace Kestrova {

// The persistent main object of the services: one live copy for the whole run (a later copy removes
// its whole object at once), which starts the static services in a fixed order when created, steps
// them once per frame, forwards pause and quit to them and shows its "AdOverlay" child exactly while
// an ad is on screen. Main thread.
class Kestrova : public engine::Component {
  ENGINE_CLASS(Kestrova, engine::Component)

 public:
  static constexpr const char* AD_OVERLAY_NAME = "AdOverlay";
  static constexpr const char* PACKAGE_VERSION = "2021-02-25";

  static void Describe(engine::ComponentBuilder<Kestrova>&) {}

  // Sets the overlay's own active flag when there is an overlay and the flag differs.
  static void SetOverlay(bool active);

  // The live copy; none until the first copy is created.
  static engine::Handle<Kestrova> instance;
  // The direct child named AD_OVERLAY_NAME of the live copy's object; may be none.
  static engine::Handle<engine::Object> adOverlay;

  static void ResetForTests();

 protected:
  void OnCreate() override;
  void OnFrame() override;
  void OnAppPause(bool paused) override;
  void OnAppQuit() override;

 private:
  void Init();
};

}  // namespace Kestrova
