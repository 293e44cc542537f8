/*
 * Turns drags and trigger overlaps into painting and erasing. A drag that passes the lock check
 * sets `active`, and the overlap callbacks act on layers only while it is set. `state` tracks the
 * lock: ending a drag while locked moves it to DISABLED, and the frame step moves it back once the
 * lock badge is idle again. A lifted lock is reported through the badge's `purchaseMade` flag,
 * which the frame step takes up and, for a lasting unlock, writes to the saved list.
 */
#include "framework/tool.h"

#include <string>

#include "animation/erase_layer.h"
#include "core/saved_data.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/transform.h"
#include "framework/stored_ids.h"
#include "framework/template.h"
#include "framework/template_kind.h"
#include "framework/tool_group_controller.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Tool);

namespace {

// The object's renderer that draws a mesh (any renderer but a sprite renderer).
engine::Renderer* MeshRendererOf(engine::Object& object) {
  for (auto* renderer : object.GetComponents<engine::Renderer>())
    if (!dynamic_cast<engine::SpriteRenderer*>(renderer)) return renderer;
  return nullptr;
}

}  // namespace

std::string Tool::PurchasedToolsKey(const std::string& sceneID) { return "Scene_id_" + sceneID + "_Purchased_Tools"; }

void Tool::OnCreate() {
  auto& self = object();
  if (auto* lock = self.GetComponent<ToolLock>()) toolLock = lock->HandleAs<ToolLock>();
  if (auto* skeleton = self.GetComponent<engine::SkeletonAnimation>()) {
    skeletonAnimation = skeleton->HandleAs<engine::SkeletonAnimation>();
    // The skeleton is initialised before its state and animations are queried, since both are
    // needed to start "idle".
    skeleton->Initialize();
    skeleton->loop = true;
    if (skeleton->state() && skeleton->FindAnimation("idle")) skeleton->SetAnimation(0, "idle", true);
  }
  // The first child named "circle_collider" defines the working area: its local position becomes
  // the offset and its radius the tool scale. Without such a child both keep their earlier values.
  for (const auto& child : self.children()) {
    if (child->name() != "circle_collider") continue;
    const engine::Vector3 local = child->transform().localPosition();
    areaOffset = engine::Vector2(local.x, local.y);
    if (auto* circle = child->GetComponent<engine::CircleCollider2D>()) toolScale = circle->radius();
    break;
  }
}

void Tool::OnFirstFrame() {
  MovableTool::OnFirstFrame();
  state = GameState::ENABLED;
  auto& t = transform();
  engine::Vector3 p = t.position();
  p.z -= 1;
  t.SetPosition(p);
  // Recorded after the depth shift, so the start position includes it: a tool placed at z 0 starts
  // from z -1.
  startingPos = p;
  auto* box = object().GetComponent<engine::BoxCollider2D>();
  if (!box) box = object().AddComponent<engine::BoxCollider2D>();
  box->SetTrigger(true);
  if (auto* item = object().GetComponent<PlayObj>()) playObj = item->HandleAs<PlayObj>();
  // This setting belongs to the engine's shared input, so it affects the whole game and not just
  // this tool.
  engine::Engine::Current().input().multiTouchEnabled = false;
}

void Tool::OnFrame() {
  wasActive = active;
  ToolLock* lock = toolLock.get();
  // The badge is in its ENABLED state when no ad or popup is pending. Without a badge this is
  // false, so a DISABLED tool stays DISABLED.
  const bool lockSettled = lock && lock->state == ToolLock::GameState::ENABLED;
  if (state == GameState::DISABLED) {
    if (lockSettled) {
      state = GameState::ENABLED;
      TakePurchase();
    }
  } else if (!disabled) {
    // A lock lifted by a tap, with no drag before it, is remembered as well.
    if (lockSettled) TakePurchase();
    auto& self = object();
    auto* box = self.GetComponent<engine::BoxCollider2D>();
    engine::Renderer* mesh = MeshRendererOf(self);
    // A width under 0.01 or of exactly 1 is taken to mean that the box has not been fitted yet.
    // Dividing by the local scale turns the mesh bounds into the box's own units: bounds 3 wide at
    // scale 1.5 give a box 2 wide.
    if (mesh && box && (box->size().x < 0.01f || box->size().x == 1.0f)) {
      const engine::Vector3 size = mesh->bounds().size();
      const engine::Vector3 scale = transform().localScale();
      box->SetSize(engine::Vector2(size.x / scale.x, size.y / scale.y));
    }
    if (!playObj)
      if (auto* item = self.GetComponent<PlayObj>()) playObj = item->HandleAs<PlayObj>();
  }
}

void Tool::TakePurchase() {
  ToolLock* lock = toolLock.get();
  if (!lock || !lock->purchaseMade) return;
  // Cleared before saving, so one purchase is handled once even though the frame step calls this
  // repeatedly. A consumable unlock is cleared too but not stored.
  lock->purchaseMade = false;
  if (playObj && !playObj->lockIsConsumable) SavePurchases();
}

bool Tool::Locked() const {
  const ToolLock* lock = toolLock.get();
  return lock && lock->IsLocked();
}

void Tool::SetLoopingAnimation(const std::string& name) {
  auto* skeleton = skeletonAnimation.get();
  if (!skeleton || !skeleton->valid()) return;
  skeleton->SetAnimation(0, name, true);
}

void Tool::OnBeginDrag(engine::PointerEventData&) {
  if (disabled || Locked()) return;
  uses += 1;
  TakeDragOffset();
  active = true;
  const PlayObj* item = playObj.get();
  // A play object can carry an ad or coin lock while the tool has no badge. Such a drag goes
  // ahead, but without the "onHold" animation.
  const bool lockedItem = item && (item->lockedWithAd || item->lockedWithCoins > 0);
  if (!lockedItem)
    if (auto* skeleton = skeletonAnimation.get(); skeleton && skeleton->FindAnimation("onHold"))
      skeleton->SetAnimation(0, "onHold", true);
}

void Tool::OnDrag(engine::PointerEventData& event) {
  if (disabled || Locked()) return;
  useTime += engine::GetTime().deltaTime;
  MovableTool::OnDrag(event);
}

void Tool::OnEndDrag(engine::PointerEventData& event) {
  // There is no lock or disabled check first, so a drag still ends properly if the tool was
  // switched off in the middle of it.
  MovableTool::OnEndDrag(event);
  if (auto* item = playObj.get()) {
    item->StopParticle(PlayObj::Event::ON_ERASE);
    item->StopParticle(PlayObj::Event::INTERACTIVE);
  }
  if (Locked()) {
    state = GameState::DISABLED;
  } else if (skeletonAnimation) {
    SetLoopingAnimation("idle");
  }
}

void Tool::OnColliderReleased() {
  // This may only start an ad. The outcome comes later as `purchaseMade`, which the frame step
  // collects.
  if (auto* lock = toolLock.get()) lock->TryRemoveLock();
}

void Tool::OnOverlapBegin(engine::Collider2D& other) {
  if (!active) return;
  engine::Object& o = other.object();
  if (o.GetComponent<EraseLayer>()) {
    if (auto* item = playObj.get()) item->TriggerEvent(PlayObj::Event::ON_ERASE);
  }
  if (auto* layer = o.GetComponent<DrawLayer>()) {
    // Switching groups comes before the draw effect. It returns at once when the group is already
    // active, so repeated overlaps with the same tool erase nothing.
    if (auto* groups = ToolGroupController::instance.get())
      groups->ClearAllLayers(toolGroup, relatedLayer, HandleAs<Tool>());
    layer->PlayDrawEffect();
    if (auto* item = playObj.get()) item->LoopParticle(PlayObj::Event::INTERACTIVE);
  }
}

void Tool::OnOverlapStay(engine::Collider2D& other) {
  if (!active) return;
  engine::Object& o = other.object();
  if (o.GetComponent<EraseLayer>()) {
    if (auto* item = playObj.get()) item->TriggerEvent(PlayObj::Event::ON_ERASE);
  }
  if (auto* layer = o.GetComponent<DrawLayer>()) layer->PlayDrawEffect();
}

// `active` is not checked here: a layer left after the drag has ended must still have its effects
// stopped.
void Tool::OnOverlapEnd(engine::Collider2D& other) {
  if (auto* item = playObj.get()) item->StopParticle(PlayObj::Event::ON_ERASE);
  if (auto* layer = other.object().GetComponent<DrawLayer>()) layer->StopDrawEffect();
}

void Tool::DisableTool() {
  disabled = true;
  ReturnToStartPosition();
  state = GameState::DISABLED;
}

void Tool::SavePurchases() {
  engine::Camera* main = engine::Camera::main();
  // The painting template: the first template on the main camera that keeps unlocked tools.
  Template* painting = nullptr;
  std::vector<int>* unlocked = nullptr;
  for (Template* t : main ? main->object().GetComponents<Template>() : std::vector<Template*>{}) {
    TemplateKind* kind = TemplateKind::Of(t);
    // The assignment inside the condition is intended: the list pointer is null for a kind that
    // keeps no unlocked tools, and the search then moves on.
    if (kind && (unlocked = kind->UnlockedTools())) {
      painting = t;
      break;
    }
  }
  if (!painting) {
    engine::Engine::Current().log().Warning("Tool.SavePurchases - no painting template on the main camera");
    return;
  }
  const Template* active = Template::activeInstance.get();
  // The list comes from the painting template, but the key uses the active template's scene ID
  // whenever there is one.
  const std::string& sceneID = active ? active->sceneID : painting->sceneID;
  unlocked->push_back(playObj ? playObj->imgID : 0);
  // The list in memory has already grown by now; it is written to storage only if the named object
  // exists in the scene.
  if (engine::Object::Find("Kestrova"))
    Kestrova::SavedData::SetString(PurchasedToolsKey(sceneID), StoredIds::Join(*unlocked));
}

}  // namespace Vantor
