/*
 * Runs a money object through repeated rounds: GiveCoins shows it and clears collected, and the
 * first click sets the flag, hides or ends the object and calls onCollected.
 */
#include "templates/dressup/template48_money.h"

#include "engine/component_registry.h"
#include "engine/object.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template48Money);

PlayObj* Template48Money::Obj() {
  if (!playObj)
    if (auto* obj = GetComponent<PlayObj>()) playObj = obj->HandleAs<PlayObj>();
  return playObj.get();
}

void Template48Money::OnCreate() {
  PlayObj* obj = Obj();
  if (!obj) return;
  const engine::Handle<Template48Money> self = HandleAs<Template48Money>();
  // A click handler already present is kept and runs first.
  std::function<void()> before = std::move(obj->onClick);
  obj->onClick = [self, before] {
    if (before) before();
    if (Template48Money* money = self.get()) money->OnClick();
  };
}

void Template48Money::GiveCoins() {
  collected = false;
  PlayObj* obj = Obj();
  if (!obj) return;
  // An end animation left from the previous round must not play on over the object shown again.
  obj->StopSlotAnimation(PlayObj::Event::END);
  obj->SetVisible(true);
  obj->TriggerEvent(PlayObj::Event::START);
}

void Template48Money::OnClick() {
  // collected starts as true, so clicks before the first GiveCoins do nothing.
  if (collected) return;
  collected = true;
  if (PlayObj* obj = Obj()) {
    if (obj->HasAnimationSlot(PlayObj::Event::END))
      obj->TriggerEvent(PlayObj::Event::END);
    else
      obj->SetVisible(false);
  }
  if (onCollected) onCollected();
}

bool Template48Money::Waiting() const { return !collected && object().activeInHierarchy(); }

}  // namespace Vantor
