#include "templates/play/template20_draggable.h"

#include <limits>

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/transform.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template20Draggable);

bool Template20Draggable::Matches(const Target& spot) const {
  if (decorateMode) return true;
  const auto* mine = GetComponent<PlayObj>();
  const auto* theirs = spot.GetComponent<PlayObj>();
  // An item without a link belongs to no spot by name (every unnamed spot would match it).
  if (!targetLink.empty() && theirs && theirs->objectID == targetLink) return true;
  if (const auto* sprite = GetComponent<engine::SpriteRenderer>()) {
    const auto* other = spot.GetComponent<engine::SpriteRenderer>();
    return other && sprite->sprite && sprite->sprite == other->sprite;
  }
  if (GetComponent<engine::Renderer>()) return mine && theirs && mine->imgID == theirs->imgID;
  return false;
}

void Template20Draggable::OnCreate() {
  targets.clear();
  for (auto* spot : engine::Engine::Current().FindComponentsOfType<Target>())
    if (Matches(*spot)) targets.push_back(spot->HandleAs<Target>());
}

void Template20Draggable::OnFirstFrame() {
  if (auto* obj = GetComponent<PlayObj>()) playObj = obj->HandleAs<PlayObj>();
  if (!GetComponent<engine::Collider2D>()) object().AddComponent<engine::PolygonCollider2D>();
  startingPos = transform().position();
  startingRot = transform().eulerAngles();
  startingScale = transform().localScale();
}

Target* Template20Draggable::FindTarget() const {
  const PlayObj* obj = playObj.get();
  const engine::Vector3 from = obj ? obj->position() : transform().position();
  Target* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (const auto& handle : targets) {
    Target* spot = handle.get();
    if (!spot || spot->spotTaken) continue;
    const engine::Vector3 at = spot->transform().position();
    const float dx = at.x - from.x;
    const float dy = at.y - from.y;
    const float d = dx * dx + dy * dy;
    if (d <= best) {  // a tie goes to the later spot
      best = d;
      nearest = spot;
    }
  }
  return nearest;
}

}  // namespace Vantor
