#pragma once

#include <functional>

#include "engine/component.h"
#include "engine/handle.h"
#include "framework/play_obj.h"

namespace Vantor {

// A money object of the cooking scene: shown when an order is paid, collected by a click.
class Template48Money : public engine::Component {
  ENGINE_CLASS(Template48Money, engine::Component)

 public:
  // Run time.
  engine::Handle<PlayObj> playObj;
  bool collected = true;
  // Run by the click that collects the object (the template pays then); later clicks run nothing.
  std::function<void()> onCollected;

  static void Describe(engine::ComponentBuilder<Template48Money>&) {}

  // Shows the object, waiting to be collected.
  void GiveCoins();
  void OnClick();
  // Shown and not collected yet.
  bool Waiting() const;

 protected:
  void OnCreate() override;

 private:
  PlayObj* Obj();
};

}  // namespace Vantor
