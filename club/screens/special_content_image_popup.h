#pragma once

#include <memory>

#include "club/screens/subscription_popup.h"

namespace engine {
class RawImage;
class Texture;
}  // namespace engine

namespace Kestrova::Subscription::UI {

// The special-content picture of a catalogue game, full size over the club screen.
class SpecialContentImagePopup : public SubscriptionPopup {
  ENGINE_CLASS(SpecialContentImagePopup, SubscriptionPopup)

 public:
  static constexpr const char* kTemplateName = "SpecialContentImagePopup";

  engine::Handle<engine::RawImage> image;
  std::shared_ptr<engine::Texture> specialImage;

  static void Describe(engine::ComponentBuilder<SpecialContentImagePopup>& d);

  // Opens the orientation's template with the game's special picture, tinted white.
  static engine::Handle<SpecialContentImagePopup> Open(std::shared_ptr<engine::Texture> specialImage);
};

}  // namespace Kestrova::Subscription::UI
