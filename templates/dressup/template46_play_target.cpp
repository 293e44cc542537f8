/*
 * Shows or hides the object under a cup and moves it to that cup's logical x and y, looking up its
 * own sprite renderer and PlayObj on first use and keeping the handles.
 */
#include "templates/dressup/template46_play_target.h"

#include "engine/component_registry.h"
#include "templates/dressup/template46_play_cup.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template46PlayTarget);

engine::SpriteRenderer* Template46PlayTarget::Renderer() {
  if (!spriteRenderer)
    if (auto* sprite = object().GetComponent<engine::SpriteRenderer>())
      spriteRenderer = sprite->HandleAs<engine::SpriteRenderer>();
  return spriteRenderer.get();
}

PlayObj* Template46PlayTarget::Item() {
  if (!playObj)
    if (auto* item = object().GetComponent<PlayObj>()) playObj = item->HandleAs<PlayObj>();
  return playObj.get();
}

void Template46PlayTarget::ShowOrHideTarget(const Template46PlayCup& cup, bool visible) {
  if (auto* sprite = Renderer()) sprite->SetEnabled(visible);
  const PlayObj* under = cup.playObj.get();
  PlayObj* item = Item();
  // Without either PlayObj the move is skipped, though the visibility has already been set.
  if (!under || !item) return;
  item->m_position.x = under->m_position.x;
  item->m_position.y = under->m_position.y;
}

}  // namespace Vantor
