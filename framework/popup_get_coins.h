#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"

namespace Vantor {

// The get-coins popup (scene object "gui_get_coins"). So far it records the animations it is asked to
// play; its watch-ad button and closing join it with the dress-up screens.
class PopupGetCoins : public engine::Component {
  ENGINE_CLASS(PopupGetCoins, engine::Component)

 public:
  // The watch-ad button, whose scene object the opener activates.
  engine::Handle<engine::Object> btnWatchAd;
  // Set by the opener, cleared when the popup closes.
  bool isActive = false;

  // The animator states asked for, oldest first ("get_coins_show", "get_coins_close").
  std::vector<std::string> playedAnimations;

  static void Describe(engine::ComponentBuilder<PopupGetCoins>& d) {
    d.Field("btnWatchAd", &PopupGetCoins::btnWatchAd);
  }

  void PlayAnimation(const std::string& name) { playedAnimations.push_back(name); }
};

}  // namespace Vantor
