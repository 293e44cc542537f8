#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/type_builder.h"

namespace engine {
class Image;
}

namespace Kestrova::Subscription::Catalogue {

// The pulsing "new" badge of a catalogue card: of its two images the front one grows from nothing
// over the back one in `time` seconds, then they swap roles, for as long as the badge is enabled.
class NewIndicatorAnimationController : public engine::Component {
  ENGINE_CLASS(NewIndicatorAnimationController, engine::Component)

 public:
  engine::Handle<engine::Image> first;
  engine::Handle<engine::Image> second;
  float time = 0.25f;

  static void Describe(engine::ComponentBuilder<NewIndicatorAnimationController>& d);

  const engine::Handle<engine::Image>& front() const { return front_; }
  const engine::Handle<engine::Image>& back() const { return back_; }

 protected:
  void OnCreate() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void Step();

  engine::Handle<engine::Image> front_;
  engine::Handle<engine::Image> back_;
};

}  // namespace Kestrova::Subscription::Catalogue
