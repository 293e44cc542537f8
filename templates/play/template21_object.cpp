/*
 * Takes a tappable object once and pays out for it. OnCreate hooks the play object's click when
 * the scene has no tools; with tools, Template21Tool calls SetClick on reach, and OnContactBegin
 * calls it on touch. These roads meet in SetClick, where m_completed stops a second take.
 */
#include "templates/play/template21_object.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "animation/particle_preset_controller.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/transform.h"
#include "framework/coin_system.h"
#include "framework/level_up_system.h"
#include "framework/object_sub_type.h"
#include "framework/template.h"
#include "templates/play/template21_tool.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template21Object);

void Template21Object::OnCreate() {
  PlayObj* obj = GetComponent<PlayObj>();
  if (!obj) return;
  m_playObj = obj->HandleAs<PlayObj>();
  if (engine::Engine::Current().FindComponentsOfType<Template21Tool>().empty()) {
    // A click handler set earlier is kept and runs first. The new one holds a handle rather than a
    // pointer, because the earlier handler may remove this object before its turn comes.
    std::function<void()> before = std::move(obj->onClick);
    const engine::Handle<Template21Object> self = HandleAs<Template21Object>();
    obj->onClick = [before, self] {
      if (before) before();
      if (Template21Object* taken = self.get()) taken->SetClick();
    };
  }
  engine::Collider2D* collider = GetComponent<engine::Collider2D>();
  // A collider of whatever shape already on the object is used; a box is added only when there is
  // none.
  if (!collider) collider = object().AddComponent<engine::BoxCollider2D>();
  _collider = collider->HandleAs<engine::Collider2D>();
}

bool Template21Object::isCorrect() const {
  const PlayObj* obj = m_playObj.get();
  return obj && obj->subtype == ObjectSubType::TYPE_CORRECT_OBJECT;
}

void Template21Object::SetClick() {
  if (m_completed) return;
  // Marked first: an event handler that takes the object again finds it taken.
  m_completed = true;
  // CLICK comes first, then the click sound, then the result event. A neutral object passes NONE
  // as its result. For a correct one the status bar rises before CORRECT is raised, so handlers of
  // that event run after the rise.
  if (PlayObj* obj = m_playObj.get()) {
    obj->TriggerEvent(PlayObj::Event::CLICK);
    PlayObj::Event result = PlayObj::Event::NONE;
    if (obj->subtype == ObjectSubType::TYPE_WRONG_OBJECT) {
      result = PlayObj::Event::WRONG;
    } else if (obj->subtype == ObjectSubType::TYPE_CORRECT_OBJECT) {
      if (Template* active = Template::activeInstance.get()) active->IncreaseStatusBarOnCorrectAction();
      result = PlayObj::Event::CORRECT;
    }
    obj->PlaySound(clickSound, false, false);
    obj->TriggerEvent(result);
  }
  // Coins and experience are outside the play object's block, so they are paid even when the play
  // object is gone.
  const engine::Vector3 at = transform().position();
  if (auto* coins = CoinSystem::instance.get()) coins->AddCoins(coinsValue, at);
  if (auto* levels = LevelUpSystem::instance.get()) levels->AddExp(expValue, at);
  if (auto* particles = GetComponent<Kestrova::Particles::ParticlePresetController>())
    particles->StopSlot(PlayObj::Event::IDLE);
  if (engine::Collider2D* collider = _collider.get()) collider->SetEnabled(false);
  // No tool reaches a taken object again.
  const engine::Handle<Template21Object> self = HandleAs<Template21Object>();
  // This changes the list that Template21Tool::OnDrag may be walking at that moment, so that loop
  // has to stop after its call to SetClick.
  for (auto* tool : engine::Engine::Current().FindComponentsOfType<Template21Tool>(true))
    tool->clickables.erase(std::remove(tool->clickables.begin(), tool->clickables.end(), self), tool->clickables.end());
}

void Template21Object::DisableMouseInteraction() {
  if (PlayObj* obj = GetComponent<PlayObj>()) {
    // The handle is set again here, so it is filled even if OnCreate ran before the play object
    // was there.
    m_playObj = obj->HandleAs<PlayObj>();
    obj->inputAllowed = false;
  }
  interactable = false;
}

void Template21Object::OnContactBegin(const engine::Collision2D& collision) {
  // SetClick is virtual, so the check for a taken object is made here too and does not depend on
  // an override making it.
  if (m_completed || !collision.other) return;
  if (!collision.other->object().GetComponent<Template21Tool>()) return;
  SetClick();
}

}  // namespace Vantor
