/*
 * Gives the object a circle collider at its first frame, which is the area whose press makes
 * GameManager load the next scene.
 */
#include "framework/next_scene_button.h"

#include "engine/component_registry.h"
#include "engine/object.h"
#include "engine/physics/circle_collider_2d.h"
#include "framework/game_manager.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(NextSceneButton);

void NextSceneButton::OnFirstFrame() { object().AddComponent<engine::CircleCollider2D>(); }

void NextSceneButton::OnColliderPressed() { GameManager::LoadNextScene(); }

}  // namespace Vantor
