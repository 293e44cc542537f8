#pragma once

#include <memory>

#include "engine/handle.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/contact_listener_2d.h"
#include "framework/play_obj.h"

namespace Vantor {

// A tappable object of the tap template, beside its play object; the play object's subtype marks it
// correct (3), wrong (4) or neutral. A tap (without tools in the scene), a tool's reach or a tool's
// contact takes it once: it raises CLICK and its result event, plays its click sound and pays its coins
// and experience, whatever its subtype. The moving tappable objects derive from it and override its
// first frame and SetClick.
class Template21Object : public engine::Component, public engine::ContactListener2D {
  ENGINE_CLASS(Template21Object, engine::Component)

 public:
  int coinsValue = 0;
  int expValue = 0;
  std::shared_ptr<PlayObj::ApixSound> clickSound = std::make_shared<PlayObj::ApixSound>();
  bool interactable = true;  // cleared when a tool takes over input

  // Run time.
  engine::Handle<PlayObj> m_playObj;
  bool m_completed = false;
  engine::Handle<engine::Collider2D> _collider;

  static void Describe(engine::ComponentBuilder<Template21Object>& d) {
    d.Field("coinsValue", &Template21Object::coinsValue)
        .Field("expValue", &Template21Object::expValue)
        .Field("clickSound", &Template21Object::clickSound)
        .Method("SetClick", &Template21Object::SetClick);
  }

  // Takes the object; nothing once it has been taken.
  virtual void SetClick();
  // Taps no longer reach the play object (a tool takes the object instead).
  void DisableMouseInteraction();

  bool isCorrect() const;
  bool isCompleted() const { return m_completed; }

  void OnContactBegin(const engine::Collision2D& collision) override;

 protected:
  void OnCreate() override;
  void OnFirstFrame() override {}
};

}  // namespace Vantor
