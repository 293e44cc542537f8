/*
 * Runs one category list of the dress-up scene: it decides what a pressed cell shows, hides or
 * clones, and keeps the result in currentlyActive. In dress-up mode an item is a scene object
 * switched on and off; in decorate mode it is a template that is cloned for each placement.
 * ActivateItem is the path of a press, and ActivateItemsOnStart restores an earlier choice without
 * sound or pulse. Depths and the list of all decorate items are shared between controllers through
 * Template45. The remaining code fits the arrows to the content and plays the opening scroll.
 */
#include "templates/dressup/category_controller.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/camera.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/random_source.h"
#include "engine/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "framework/audio_player.h"
#include "framework/play_obj.h"
#include "framework/scriptable_default_sounds.h"
#include "templates/dressup/button.h"
#include "templates/dressup/decorate_item.h"
#include "templates/dressup/scroll_view_arrow.h"
#include "templates/dressup/scroll_view_builder.h"
#include "templates/dressup/scroll_view_item.h"
#include "templates/dressup/template45.h"
#include "templates/dressup/template45_saved_lists.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(CategoryController);

namespace {

constexpr float kTeaserStart = 1300;
constexpr float kTeaserSpeed = 1100;

// An object with a controller of its own is a nested list, not an item to wear or place.
bool IsList(const engine::Object* o) { return o && o->GetComponent<CategoryController>() != nullptr; }

void Show(engine::Object* o, bool show) {
  if (o) o->SetActive(show);
}

// Puts a scene object at depth `z`, keeping x and y (through its play object when it has one).
void SetDepth(engine::Object& o, float z) {
  engine::Vector3 p = o.transform().position();
  if (auto* obj = o.GetComponent<PlayObj>()) {
    // The play object keeps its own position, so the depth is written there too and the two agree.
    obj->m_position.z = z;
    p = obj->m_position;
  } else {
    p.z = z;
  }
  o.transform().SetPosition(p);
}

void RaiseStart(engine::Object& o) {
  if (auto* obj = o.GetComponent<PlayObj>())
    if (obj->HasAnimationSlot(PlayObj::Event::START)) obj->TriggerEvent(PlayObj::Event::START);
}

}  // namespace

Template45* CategoryController::Owner() { return Template45::OnMainCamera(); }

void CategoryController::OnCreate() {
  if (auto* scroll = object().GetComponent<engine::ScrollRect>()) scroll->movementType = engine::MovementType::Clamped;
}

void CategoryController::OnFirstFrame() {
  state = GameState::ENABLED;
  auto* source = object().AddComponent<engine::AudioSource>();
  source->loop = false;
  audioSource = source->HandleAs<engine::AudioSource>();
  const Template45* owner = Owner();
  // Without an owner the controller works in dress-up mode.
  decorateMode = owner ? !owner->dressupMode : false;
}

void CategoryController::OnFrame() {
  auto* scroll = object().GetComponent<engine::ScrollRect>();
  if (!scroll) return;
  // Other states leave the scroll as it is.
  if (state == GameState::POPUP_BUY || state == GameState::POPUP_GET_MONEY) scroll->SetEnabled(false);
  if (state == GameState::ENABLED) scroll->SetEnabled(true);
}

// The order matters: conflicting categories and surplus clones go first, then a repeated pick is
// handled and ends the call, then the previous choice is hidden, and last the new one is shown and
// remembered. A null item only clears the choice.
void CategoryController::ActivateItem(engine::Object* item, engine::Image* itemBg,
                                      std::optional<Template45Item> itemData) {
  if (state != GameState::ENABLED) return;
  CheckIfOneCategoryRemovesOther();
  RemoveFirstDecorateItem();
  if (itemBg)
    if (auto* button = itemBg->object().GetComponent<Button>()) button->ForcePulsate();
  if (const auto& sounds = AudioPlayer::defaultSounds())
    if (sounds->vantorClick) AudioPlayer::PlayAudioClip(sounds->vantorClick, audioSource.get(), 1);
  if (ClickedOnAlreadySelectedItem(item, itemBg, itemData)) return;

  if (engine::Object* active = currentlyActive.get()) {
    // Clones already placed stay in the scene in decorate mode, so just an open list is closed. In
    // dress-up mode the previous item goes, along with the items that follow it.
    if (decorateMode) {
      if (IsList(active)) Show(active, false);
    } else if (active->name() == "Scroll View") {
      RemoveAllItems();
    } else {
      if (auto* d = active->GetComponent<DecorateItem>()) CheckIfAddAutomaticallyWithOtherItem(d, false);
      Show(active, false);
    }
    SetSelectedColor(itemBg, false);
  }

  engine::Object* shown = item;
  if (item) {
    if (auto* list = item->GetComponent<CategoryController>()) list->CheckToActivateArrows();
    auto* decorate = item->GetComponent<DecorateItem>();
    if (decorate && decorate->appearSound)
      AudioPlayer::PlayAudioClip(decorate->appearSound, audioSource.get(), decorate->appearSoundVolume);
    if (decorateMode) {
      if (decorate) {
        // The first clone appears at the item's own spot, and later ones are scattered around it
        // so that they do not cover each other exactly.
        const bool first = !decorate->alreadySpawned;
        decorate->alreadySpawned = true;
        shown = SpawnCloneItem(*item, std::nullopt, !first);
        if (shown) {
          if (!spawnedItems) spawnedItems.emplace();
          if (auto* d = shown->GetComponent<DecorateItem>()) {
            spawnedItems->push_back(d->HandleAs<DecorateItem>());
            d->canFollowMouse = true;
          }
        }
      }
      if (Template45* owner = Owner()) {
        // Each activation takes a depth 0.001 lower than the last, and SetDepth replaces the one
        // the clone was spawned with.
        owner->decorateItemsZIndex -= 0.001f;
        if (shown) SetDepth(*shown, owner->decorateItemsZIndex);
      }
    }
    if (shown)
      if (auto* d = shown->GetComponent<DecorateItem>()) {
        // Set on the object shown, which in decorate mode is the clone; its template was marked
        // above.
        d->alreadySpawned = true;
        d->itemData = itemData;
        RaiseStart(*shown);
        CheckIfAddAutomaticallyWithOtherItem(d, true);
      }
    Show(shown, true);
    SetSelectedColor(itemBg, true);
  }
  // In decorate mode this is the clone, not the cell's item, so pressing the same cell again is no
  // repeated pick and places another clone.
  currentlyActive = shown ? shown->handle() : engine::Handle<engine::Object>();
}

// Returns true when the press was a repeated pick and is fully handled, which makes ActivateItem
// stop. A null item never counts as one.
bool CategoryController::ClickedOnAlreadySelectedItem(engine::Object* item, engine::Image* itemBg,
                                                      const std::optional<Template45Item>& itemData) {
  engine::Object* active = currentlyActive.get();
  if (!item || item != active) return false;
  // A list pressed again stays open.
  if (IsList(active)) {
    SetSelectedColor(itemBg, true);
    return true;
  }
  if (decorateMode) {
    SpawnCloneItem(*item, itemData, true);
    SetSelectedColor(itemBg, true);
    return true;
  }
  const Template45* owner = Owner();
  // The owner's setting decides whether a second press takes the item off, with its followers, or
  // leaves it on.
  if (owner && owner->secondClickRemovesItem) {
    Show(item, false);
    SetSelectedColor(itemBg, false);
    if (auto* d = item->GetComponent<DecorateItem>()) CheckIfAddAutomaticallyWithOtherItem(d, false);
    currentlyActive.reset();
  } else {
    SetSelectedColor(itemBg, true);
  }
  return true;
}

void CategoryController::CheckIfOneCategoryRemovesOther() {
  // Clones in decorate mode do not exclude each other, and a controller that also has a
  // ScrollViewBuilder is skipped.
  if (decorateMode || object().GetComponent<ScrollViewBuilder>() || incompatibleCategories.empty()) return;
  Template45* owner = Owner();
  for (CategoryController* other : engine::Engine::Current().FindComponentsOfType<CategoryController>(true)) {
    if (std::find(incompatibleCategories.begin(), incompatibleCategories.end(), other->categoryID) ==
        incompatibleCategories.end())
      continue;
    engine::Object* worn = other->currentlyActive.get();
    // Only an object with a PlayObj counts as worn, so an open list of the other category is left
    // alone.
    if (!worn || !worn->GetComponent<PlayObj>()) continue;
    Show(worn, false);
    other->currentlyActive.reset();
    // The item is off, so its used entry goes too: the next visit restores what is shown.
    if (owner) owner->ForgetUsedCategory(owner->oneColumnMode ? 0 : other->categoryID);
  }
}

void CategoryController::RemoveFirstDecorateItem() {
  if (!decorateMode) return;
  if (!spawnedItems) spawnedItems.emplace();
  // Trimming starts above the limit and removes one clone per call. With itemsLimit at 5, six
  // clones may stand, and the next activation removes the oldest before it adds its own.
  if (static_cast<int>(spawnedItems->size()) <= itemsLimit) return;
  const engine::Handle<DecorateItem> oldest = spawnedItems->front();
  spawnedItems->erase(spawnedItems->begin());
  // The clone may already be gone; its entry is dropped either way.
  if (DecorateItem* d = oldest.get()) engine::Remove(&d->object());
}

void CategoryController::RemoveAllItems() {
  const Template45* owner = Owner();
  // With several columns the other categories keep their items, so hiding the item of each cell is
  // limited to one-column mode.
  if (!owner || !owner->oneColumnMode) return;
  for (ScrollViewItem* cell : engine::Engine::Current().FindComponentsOfType<ScrollViewItem>())
    Show(cell->item.get(), false);
}

// Switches the followers of an item: the decorate items whose autoAddWithItemList holds its
// objectID. It goes one level deep, so followers of a follower are not touched.
void CategoryController::CheckIfAddAutomaticallyWithOtherItem(DecorateItem* dItem, bool enable) {
  if (!dItem) return;
  const PlayObj* obj = dItem->object().GetComponent<PlayObj>();
  const std::string id = obj ? obj->objectID : "";
  // These values mean that the item has no id to follow.
  if (id.empty() || id == "0" || id == "none") return;
  Template45* owner = Owner();
  if (!owner) return;
  for (const auto& handle : owner->allDecorateItems) {
    DecorateItem* other = handle.get();
    if (!other || other == dItem) continue;
    const auto& leaders = other->autoAddWithItemList;
    if (std::find(leaders.begin(), leaders.end(), id) == leaders.end()) continue;
    other->alreadySpawned = enable;
    Show(&other->object(), enable);
  }
}

void CategoryController::SetSelectedColor(engine::Image* itemBg, bool selected) {
  if (!itemBg) return;
  // Selecting fades the background: from 1 to 0.5 with a sprite, from 0.9 to 0.55 without.
  const float alpha = itemBg->sprite ? (selected ? 0.5f : 1.0f) : (selected ? 0.55f : 0.9f);
  itemBg->color = engine::Color(1, 1, 1, alpha);
}

// Makes an active copy of the item and returns it, or null when the item has no DecorateItem.
// `isNew` asks for a random spot near the usual one.
engine::Object* CategoryController::SpawnCloneItem(engine::Object& item, std::optional<Template45Item> itemData,
                                                   bool isNew) {
  auto* decorate = item.GetComponent<DecorateItem>();
  if (!decorate) return nullptr;
  engine::Vector3 at = decorate->spawnPosition;
  // A spawn position of exactly zero is taken as not set, and the item's current position is used.
  if (at == engine::Vector3(0, 0, 0)) at = decorate->Position();
  if (isNew) {
    // Only x and y are taken from the result, but the call also lowers the owner's
    // decorateItemsZIndex.
    const engine::Vector3 near = RandomSpawnPosition(at);
    at.x = near.x;
    at.y = near.y;
  }
  // The index is shared by all controllers, so each clone gets a depth 0.01 below the one before,
  // whichever list it came from.
  Template45::lastItemIndex -= 0.01f;
  at.z = Template45::lastItemIndex;
  engine::Handle<engine::Object> clone = engine::Instantiate(item, at, item.transform().rotation(), nullptr);
  clone->SetActive(true);
  auto* copy = clone->GetComponent<DecorateItem>();
  copy->MoveTo(at);
  copy->canFollowMouse = true;
  copy->itemData = itemData;
  // Marked before START is raised, so whatever that event sets off already sees a clone.
  if (auto* obj = clone->GetComponent<PlayObj>()) obj->isCloned = true;
  RaiseStart(*clone);
  return clone.get();
}

// Picks a point on an ellipse around the original, with radii of a fifth of its coordinates. From
// (5, 10), an angle of 0 gives (6, 10) and a quarter turn gives (5, 12). A coordinate of 0 does
// not move.
engine::Vector3 CategoryController::RandomSpawnPosition(const engine::Vector3& originalPosition) {
  const float a = 2 * std::numbers::pi_v<float> * engine::Engine::Current().random().Value();
  float z = originalPosition.z;
  if (Template45* owner = Owner()) z = owner->decorateItemsZIndex -= 0.001f;
  return engine::Vector3(originalPosition.x + originalPosition.x * std::cos(a) / 5,
                         originalPosition.y + originalPosition.y * std::sin(a) / 5, z);
}

void CategoryController::ActivateItemsOnStart(engine::Object* item, engine::Image* itemBg,
                                              std::optional<Template45Item> data, bool dressupMode) {
  // The mode comes from the caller here, not from the owner as in OnFirstFrame.
  decorateMode = !dressupMode;
  CheckIfOneCategoryRemovesOther();
  if (dressupMode) {
    if (item) {
      Show(item, true);
      if (auto* d = item->GetComponent<DecorateItem>()) {
        d->alreadySpawned = true;
        CheckIfAddAutomaticallyWithOtherItem(d, true);
      }
    }
    SetSelectedColor(itemBg, true);
    currentlyActive = item ? item->handle() : engine::Handle<engine::Object>();
    return;
  }
  // A restored clone needs saved data for its place. currentlyActive is left alone in this mode.
  if (!item || !data) return;
  auto* d = item->GetComponent<DecorateItem>();
  if (!d) return;
  d->alreadySpawned = true;
  // No random spot is asked for, as the stored position replaces x, y and depth right after.
  engine::Object* clone = SpawnCloneItem(*item, data, false);
  if (!clone) return;
  clone->GetComponent<DecorateItem>()->MoveTo(
      Template45SavedLists::FromStoredPosition(data->pos_x, data->pos_y, data->depth_index));
  clone->SetActive(true);
}

bool CategoryController::ContentFits() const {
  const auto* scroll = object().GetComponent<engine::ScrollRect>();
  const auto* own = object().GetComponent<engine::RectTransform>();
  const engine::RectTransform* content = scroll ? scroll->content.get() : nullptr;
  // Missing parts count as fitting, so StartScroll does nothing and CheckToActivateArrows hides
  // the arrows.
  if (!own || !content) return true;
  const engine::Rect mine = own->rect();
  const engine::Rect inner = content->rect();
  return mine.width >= inner.width && mine.height >= inner.height;
}

void CategoryController::CheckToActivateArrows() {
  auto* scroll = object().GetComponent<engine::ScrollRect>();
  for (const auto& handle : myArrows) {
    engine::Object* arrow = handle.get();
    if (!arrow) continue;
    if (ContentFits()) {
      if (scroll) scroll->SetEnabled(false);
      // Arrows have no use when everything is visible. In the other branch an arrow that was
      // already hidden stays hidden.
      arrow->SetActive(false);
    } else if (arrow->activeSelf() && scroll) {
      if (auto* a = arrow->GetComponent<ScrollViewArrow>()) a->AssignScrollRect(*scroll);
    }
  }
}

// Opens the list scrolled down and glides it back to the top. Content 2000 high in a list 800 high
// starts at y = 1200 and takes about 1.1 seconds at 1100 units per second.
engine::Routine CategoryController::StartScroll() {
  teaserStopped_ = false;
  auto* scroll = object().GetComponent<engine::ScrollRect>();
  engine::RectTransform* content = scroll ? scroll->content.get() : nullptr;
  const auto* own = object().GetComponent<engine::RectTransform>();
  if (!content || !own || ContentFits()) co_return;
  float y = content->rect().height - own->rect().height;
  // The cap keeps the glide of a long list to about 1.2 seconds.
  if (y > kTeaserStart) y = kTeaserStart;
  content->transform().SetLocalPosition(engine::Vector3(0, y, 0));
  float remembered = y;
  while (!teaserStopped_) {
    const float now = content->transform().localPosition().y;
    // A position above the one written last means that something else moved the content, so the
    // teaser gives way. At 0 or below the top is reached.
    if (now <= 0 || now > remembered) break;
    const float next = now - kTeaserSpeed * engine::GetTime().deltaTime;
    content->transform().SetLocalPosition(engine::Vector3(0, next, 0));
    remembered = next;
    co_await engine::WaitFrame{};
  }
}

}  // namespace Vantor
