/*
 * Eases a position offset toward the pointer. Initialisation records the object's place and the
 * reach; playback then renews the target when the pointer has moved and closes part of the
 * remaining gap on each call, moved or not.
 */
#include "animation/scripted_animations/animation_interact_eyes.h"

#include <algorithm>

#include "engine/camera.h"
#include "engine/transform.h"
#include "framework/vantor_input.h"

namespace Kestrova::ScriptedAnimations {

SCRIPTED_ANIMATION_REGISTER(Animation_interact_eyes, "Kestrova.ScriptedAnimations.Animation_interact_eyes");

void Animation_interact_eyes::SetInitValues() {
  SetRepeat(0);
  if (engine::Transform* t = mainTransform()) m_startPosition = t->position();
  m_targetPosition = engine::Vector3(0, 0, 0);
  m_mousePosition = engine::Vector3(0, 0, 0);
  // Amount 50 gives a reach of 0.012 world units on each axis.
  m_amountDivided = amount() * 2.4f / 10000.0f;
}

void Animation_interact_eyes::PlayCurrentFrame(float) {
  const engine::Vector3 pointer = Vantor::VantorInput::Position();
  // Without a main camera the new pointer is still remembered, so the old target stays until the
  // pointer moves again.
  if (pointer != m_mousePosition) {
    m_mousePosition = pointer;
    if (engine::Camera* camera = engine::Camera::main()) {
      const engine::Vector3 world = camera->ScreenToWorldPoint(pointer);
      const float k = m_amountDivided;
      m_targetPosition = engine::Vector3(std::clamp(world.x - m_startPosition.x, -k, k),
                                         std::clamp(world.y - m_startPosition.y, -k, k), 0);
    }
  }
  AnimationFrame& f = frame();
  // The cap at 1 keeps a speed above 100 from overshooting the target.
  const float step = std::clamp(speed() / 100.0f, 0.0f, 1.0f);
  f.SetPosition(f.position() + (m_targetPosition - f.position()) * step);
}

}  // namespace Kestrova::ScriptedAnimations
