/*
 * Lets an item be dragged by its collider and decides on release where it ends up. A press stores
 * the grip offset and the place to return to, each frame then moves the item with the pointer, and
 * a release either removes it over the bin or may start a slide to `endPosition`. That field is
 * shared: the press sets it first, and the list test may overwrite it before the slide reads it.
 * Moves go through MoveTo, which keeps the play object and the transform in step.
 */
#include "templates/dressup/decorate_item.h"

#include <cmath>

#include "engine/camera.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/screen.h"
#include "engine/time.h"
#include "engine/ui/rect_transform.h"
#include "framework/audio_player.h"
#include "framework/scriptable_default_sounds.h"
#include "framework/vantor_input.h"
#include "templates/dressup/category_controller.h"
#include "templates/dressup/scroll_view_builder.h"
#include "templates/dressup/template45.h"
#include "templates/dressup/template45_saved_lists.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(DecorateItem);

namespace {

engine::Vector3 PointerWorld() {
  const engine::Camera* camera = engine::Camera::main();
  return camera ? camera->ScreenToWorldPoint(VantorInput::Position()) : engine::Vector3(0, 0, 0);
}

// A missing collider counts as size zero, so the tests below then treat the item as a point.
engine::Vector3 Size(const engine::Collider2D* collider) {
  return collider ? collider->bounds().size() : engine::Vector3(0, 0, 0);
}

}  // namespace

engine::Vector3 DecorateItem::Position() const {
  if (const PlayObj* obj = playObj.get()) return obj->m_position;
  if (const auto* own = object().GetComponent<PlayObj>()) return own->m_position;
  return transform().position();
}

// Writes both places, since Position prefers the play object while the list test reads the
// transform.
void DecorateItem::MoveTo(const engine::Vector3& at) {
  PlayObj* obj = playObj.get();
  if (!obj) obj = object().GetComponent<PlayObj>();
  if (obj) obj->m_position = at;
  transform().SetPosition(at);
}

void DecorateItem::OnFirstFrame() {
  if (auto* own = object().GetComponent<PlayObj>()) playObj = own->HandleAs<PlayObj>();
  auto* box = object().GetComponent<engine::BoxCollider2D>();
  if (!box) box = object().AddComponent<engine::BoxCollider2D>();
  boxCollider = box->HandleAs<engine::BoxCollider2D>();
  auto* polygon = object().GetComponent<engine::PolygonCollider2D>();
  if (!polygon) polygon = object().AddComponent<engine::PolygonCollider2D>();
  polygonCollider = polygon->HandleAs<engine::PolygonCollider2D>();
  spawnPosition = transform().position();
}

void DecorateItem::OnColliderPressed() {
  if (!canFollowMouse) return;
  // A drop outside the custom areas returns here unless the list test sets another goal.
  endPosition = transform().position();
  goBackToScreen = false;
  followingMouse = true;
  // Keeps the grabbed spot under the pointer: an item at (2, 1) pressed at (2.5, 1) gets (-0.5,
  // 0), so a pointer at (4, 1) puts it at (3.5, 1).
  offset = Position() - PointerWorld();
}

void DecorateItem::OnFrame() {
  if (followingMouse) {
    const engine::Vector3 p = PointerWorld();
    const engine::Vector3 target = p + offset;
    const engine::Vector3 now = Position();
    const float dx = target.x - now.x;
    const float dy = target.y - now.y;
    // A press without a drag does not bring up the bin: the item must be more than 0.025 units
    // behind its target in a frame.
    if (dx * dx + dy * dy > 0.025f * 0.025f)
      if (Template45* owner = Template45::OnMainCamera()) owner->ShowBin(true);
    MoveTo(target);
  } else if (goBackToScreen) {
    const engine::Vector3 now = Position();
    const engine::Vector3 to = endPosition - now;
    const float step = kReturnSpeed * engine::GetTime().deltaTime;
    const float length = std::sqrt(to.SqrMagnitude());
    // Snapping within one step prevents overshoot and also catches a length of zero, which the
    // division below could not take. At 0.02 s a frame the step is 0.17 units.
    if (length <= step) {
      MoveTo(endPosition);
      goBackToScreen = false;
    } else {
      MoveTo(now + to * (step / length));
    }
  }
}

void DecorateItem::OnColliderReleased() {
  Template45* owner = Template45::OnMainCamera();
  if (!owner || owner->dressupMode) return;
  followingMouse = false;
  owner->ShowBin(false);
  engine::PolygonCollider2D* own = polygonCollider.get();
  if (const engine::PolygonCollider2D* bin = owner->binCollider.get(); bin && own && own->IsTouching(*bin)) {
    if (const auto& sounds = AudioPlayer::defaultSounds())
      if (sounds->vantorTrash) {
        engine::AudioSource* source =
            owner->binObj ? owner->binObj->object().GetComponent<engine::AudioSource>() : nullptr;
        AudioPlayer::PlayAudioClip(sounds->vantorTrash, source);
      }
    engine::Remove(&object());
    return;
  }
  if (IsBehindScrollBars()) goBackToScreen = true;
  if (owner->useCustomAreas) {
    bool inside = false;
    for (const auto& area : owner->customAreas)
      if (const engine::PolygonCollider2D* a = area.get(); a && own && own->IsTouching(*a)) inside = true;
    if (!inside) goBackToScreen = true;
  }
}

// Goes through all lists without an early exit, so when several overlap the item the last one
// found sets the goal.
bool DecorateItem::IsBehindScrollBars() {
  const Template45* owner = Template45::OnMainCamera();
  const bool horizontal = owner && owner->isHorizontal;
  const engine::Vector3 b = Size(boxCollider.get());
  const engine::Vector3 pb = Size(polygonCollider.get());
  const engine::Vector3 at = transform().position();
  const float x = at.x, y = at.y, z = at.z;
  bool any = false;
  for (CategoryController* list : engine::Engine::Current().FindComponentsOfType<CategoryController>()) {
    const auto* rect = list->object().GetComponent<engine::RectTransform>();
    if (!rect) continue;
    const engine::Transform& l = list->transform();
    const float w = rect->rect().width;
    const float h = rect->rect().height;
    if (horizontal) {
      const float top = l.TransformPoint(engine::Vector3(0, 1, 0)).y + w / 100;
      const float left = l.TransformPoint(engine::Vector3(-1, 0, 0)).x;
      // With `top` at -3 and a box 2 high, an item at y = -2.5 reaches down to -3.5 and overlaps;
      // its goal becomes -3 + 0.1 + 1 = -1.9.
      if (y - 0.5f * b.y < top && x + 0.5f * b.x > left && x - 0.5f * b.x < left + h / 100) {
        endPosition = engine::Vector3(x, top + 0.1f + 0.5f * b.y, z);
        any = true;
      }
      continue;
    }
    const float px = l.TransformPoint(engine::Vector3(0, 0, 0)).x;
    const float down = l.TransformPoint(engine::Vector3(0, -1, 0)).y;
    const float up = l.TransformPoint(engine::Vector3(0, 1, 0)).y;
    const auto* builder = list->object().GetComponent<ScrollViewBuilder>();
    // A list without a builder, or anchored at x of 0 or less, pushes the item out to its right;
    // any other pushes it left and measures with the polygon, not the box.
    if (!builder || rect->anchoredPosition().x <= 0) {
      if (x - 0.5f * b.x < px + w / 100 && y - 0.25f * b.y < down && y > up - h / 100) {
        endPosition = engine::Vector3(px + w / 100 + 0.1f + 0.5f * b.x, y, z);
        any = true;
      }
    } else if (px < x + 0.5f * pb.x && y - 0.25f * pb.y < down && y + pb.y > up - h / 100) {
      endPosition = engine::Vector3(px - 0.5f * pb.x, y, z);
      any = true;
    }
  }
  return any;
}

bool DecorateItem::IsOutOfScreen() {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return false;
  const engine::Vector3 s = camera->WorldToScreenPoint(transform().position());
  const float height = static_cast<float>(engine::Engine::Current().screen().height);
  // Half the box height in pixels, counting a unit as 100 pixels on a screen 768 high: a box 2
  // high gives 100 there and 200 at 1536.
  const float k = 0.5f * Size(boxCollider.get()).y * 100 / 768 * height;
  float target = 0;
  if (s.y - k < 0) {
    target = k;
  } else if (s.y + k > height) {
    target = height - k;
  } else {
    return false;
  }
  engine::Vector3 world = camera->ScreenToWorldPoint(engine::Vector3(s.x, target, 0));
  // The conversion was given a depth of 0, so the item's own is put back.
  world.z = transform().position().z;
  endPosition = world;
  return true;
}

void DecorateItem::SavePositionData() {
  if (!itemData) return;
  const engine::Vector3 at = transform().position();
  itemData->pos_x = Template45SavedLists::Round3(at.x);
  itemData->pos_y = Template45SavedLists::Round3(at.y);
  itemData->depth_index = Template45SavedLists::Round3(at.z);
}

}  // namespace Vantor
