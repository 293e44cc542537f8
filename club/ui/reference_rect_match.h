#pragma once

#include "club/ui/safe_area_helper.h"
#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class RectTransform;
}

namespace Kestrova::Subscription::UI {

// The shared timing of MatchHeight and MatchWidth: the rule runs at the first frame, on every
// enable, on every orientation event and on Execute; from the first orientation event on it also
// runs every frame, for the life of the component.
class ReferenceRectMatch : public engine::Component {
  ENGINE_CLASS(ReferenceRectMatch, engine::Component)

 public:
  engine::Handle<engine::RectTransform> referenceRect;
  engine::Handle<engine::RectTransform> localRT;
  bool updateNextFrame = false;

  static void Describe(engine::ComponentBuilder<ReferenceRectMatch>& d);

  void Execute();

 protected:
  // Applies the rule to `local` from `reference`.
  virtual void Match(engine::RectTransform& local, const engine::RectTransform& reference) = 0;

  void OnFirstFrame() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;

 private:
  OrientationListener orientation_;
};

}  // namespace Kestrova::Subscription::UI
