/*
 * Runs one list cell from its lock setup to the pick, purchase or ad that a tap leads to. The
 * first frame copies the lock data from the item's PlayObj and clears it for stored purchases.
 * Presses and releases from several sources meet in Release, which calls OnClick; that either
 * activates the item through the CategoryController or changes the state. OnFrame then carries the
 * state through the popup or ad until the cell is enabled again. Purchases and worn items live in
 * lists on the Template45 owner, which all cells share and which are written out after a change.
 */
#include "templates/dressup/scroll_view_item.h"

#include <algorithm>
#include <string>

#include "ads/ad_location.h"
#include "ads/ad_services.h"
#include "core/app_config.h"
#include "engine/camera.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time.h"
#include "engine/ui/scroll_rect.h"
#include "framework/audio_player.h"
#include "framework/coin_system.h"
#include "framework/level_up_system.h"
#include "framework/play_obj.h"
#include "framework/popup_get_coins.h"
#include "framework/scriptable_default_sounds.h"
#include "framework/vantor_input.h"
#include "framework/warning_popup.h"
#include "templates/dressup/button.h"
#include "templates/dressup/popup_buy.h"
#include "templates/dressup/scroll_view_arrow.h"
#include "templates/dressup/scroll_view_builder.h"
#include "templates/dressup/template45.h"
#include "templates/dressup/template45_saved_lists.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(ScrollViewItem);

namespace {

using Kestrova::Ads::AdLocation;
using Kestrova::Ads::AdServices;

// Ad locks and ad offers count only while ads run and rewarded ads are on in the applied settings.
bool RewardedAdsOn() {
  return AdServices::state() != AdServices::STATE_DISABLED && Kestrova::AppConfig::settings &&
         Kestrova::AppConfig::settings->rewarded_ads_enabled;
}

// Without a main camera both ends of a tap read as the origin, so the travel is 0 and the release
// counts as a tap.
engine::Vector3 PointerWorld() {
  const engine::Camera* camera = engine::Camera::main();
  return camera ? camera->ScreenToWorldPoint(VantorInput::Position()) : engine::Vector3(0, 0, 0);
}

void SetChildrenNamed(engine::Object& parent, const std::string& name, bool active) {
  for (const auto& child : parent.children())
    if (child->name() == name) child->SetActive(active);
}

void EnableComponent(engine::Component* c, bool enable) {
  if (c) c->SetEnabled(enable);
}

}  // namespace

Template45* ScrollViewItem::Owner() const { return Template45::OnMainCamera(); }

engine::Image* ScrollViewItem::Background() const {
  engine::Object* parent = object().parent();
  return parent ? parent->GetComponent<engine::Image>() : nullptr;
}

// The index is shifted by one against itemID: cell 3 gives item_index 2, and cell 0 gives -1, the
// value AddItemToList tests for a remove cell. Purchases store itemID unshifted, so the two kinds
// of entry must not be compared directly.
Template45Item ScrollViewItem::ItemData() const {
  Template45Item r;
  const CategoryController* list = categoryController.get();
  r.category = oneColumnMode || !list ? 0 : list->categoryID;
  r.item_index = itemID - 1;
  return r;
}

// Reaching the level is enough: a lock of 5 is open at level 5. Without a level system no level
// lock holds.
bool ScrollViewItem::IsLockedWithLevel() const {
  const LevelUpSystem* levels = LevelUpSystem::instance.get();
  return levels && levels->currentLevel < lockedWithLevel;
}

void ScrollViewItem::OnFirstFrame() {
  state = GameState::ENABLED;
  const Template45* owner = Owner();
  oneColumnMode = owner && owner->oneColumnMode;
  for (ScrollViewArrow* arrow : engine::Engine::Current().FindComponentsOfType<ScrollViewArrow>())
    scrollViewArrows.push_back(arrow->HandleAs<ScrollViewArrow>());
  // The popup and the background's button serve every cell, remove and category cells included: a
  // press the button forwards is this cell's press.
  if (auto* popup = engine::Engine::Current().FindComponentOfType<PopupGetCoins>())
    getCoinsPopup = popup->HandleAs<PopupGetCoins>();
  if (engine::Object* parent = object().parent())
    if (auto* button = parent->GetComponent<Button>()) button->AttachItem(*this);

  engine::Object* target = item.get();
  const PlayObj* obj = target ? target->GetComponent<PlayObj>() : nullptr;
  // A cell whose item is missing or has no PlayObj, such as a remove cell, has no lock or
  // thumbnail to set up.
  if (!obj) return;
  lockedWithLevel = obj->lockedWithLevel;
  price = obj->lockedWithCoins;
  // Must follow the price assignment, because RemoveLock(false) sets the price to 0: once its
  // level is reached, the item costs nothing either.
  if (lockedWithLevel > 0 && !IsLockedWithLevel()) RemoveLock(false);
  if (obj->lockedWithAd) {
    // Without rewarded ads only the ad lock goes; a price stays.
    if (RewardedAdsOn()) {
      lockedWithAd = true;
    } else {
      RemoveLock(true);
    }
  }
  SwitchLockImage();
  // Matches on category and unshifted itemID, the form ConfirmPurchase writes. Entries that cannot
  // be parsed are passed over, and a one-column list is not restored here.
  if (!oneColumnMode && owner) {
    const CategoryController* list = categoryController.get();
    const int category = list ? list->categoryID : 0;
    for (const std::string& entry : owner->purchaseList)
      if (const auto bought = Template45Purchase::FromJson(entry);
          bought && bought->category == category && bought->item_index == itemID)
        RemoveLock(false);
  }
  // An empty thumbnailID, or one that contains the imgID's digits ("icon_12" for 12), lets the
  // cell show the item's own sprite; otherwise it keeps its picture.
  if (thumbnailID.empty() || thumbnailID.find(std::to_string(obj->imgID)) != std::string::npos)
    if (const auto* renderer = target->GetComponent<engine::SpriteRenderer>())
      if (auto* picture = object().GetComponent<engine::Image>(); picture && renderer->sprite)
        picture->sprite = renderer->sprite;
}

void ScrollViewItem::RemoveLock(bool removeAdLock) {
  // The handles are collected first because removing a child at once would change the list being
  // walked.
  std::vector<engine::Handle<engine::Object>> doomed;
  for (const auto& child : object().children())
    if (!removeAdLock || child->name() == "ad_lock") doomed.push_back(child->handle());
  for (const auto& child : doomed)
    if (engine::Object* o = child.get()) engine::RemoveImmediate(o);
  // Cleared in both modes. Only the full unlock goes on to reset the backgrounds and the price.
  lockedWithAd = false;
  if (removeAdLock) return;
  DeselectCategories();
  price = 0;
}

void ScrollViewItem::SwitchLockImage() {
  const CoinSystem* coins = CoinSystem::instance.get();
  // This runs every frame, so it stops early unless the balance differs from the last one shown.
  // lastCoinsValue starts at -1, so a balance of 0 still triggers the first switch. Cells without
  // badges or a price are left alone.
  if (!coins || coins->currentCoins == lastCoinsValue || object().childCount() == 0 || price <= 0) return;
  const bool enough = coins->IsEnaughCoins(price);
  SetChildrenNamed(object(), "not_enough_coins", !enough);
  SetChildrenNamed(object(), "coins_lock", enough);
  lastCoinsValue = coins->currentCoins;
}

void ScrollViewItem::OnColliderPressed() {
  // With touches off no press is recorded, so the release that follows finds nothing to finish.
  if (!inputAllowed) return;
  if (CategoryController* list = categoryController.get()) list->StopScroll();
  startingPos = PointerWorld();
  pressed_ = true;
}

void ScrollViewItem::OnPointerClick(engine::PointerEventData& event) {
  // The same release already came by the collider or the pointer's let-go.
  if (!pressed_ && releasedFrame_ == engine::GetTime().frameCount) return;
  // A click with no recorded press is treated as a whole tap. It starts from the event's own press
  // position, so the travel test in OnClick still applies.
  if (!pressed_) {
    if (!inputAllowed) return;
    if (CategoryController* list = categoryController.get()) list->StopScroll();
    if (const engine::Camera* camera = engine::Camera::main())
      startingPos = camera->ScreenToWorldPoint(engine::Vector3(event.pressPosition.x, event.pressPosition.y, 0));
    pressed_ = true;
  }
  Release();
}

// Whichever source reports first finishes the tap; clearing pressed_ turns later reports into
// no-ops. The stored frame number lets OnPointerClick recognise a click that belongs to the same
// release.
void ScrollViewItem::Release() {
  if (!pressed_) return;
  pressed_ = false;
  releasedFrame_ = engine::GetTime().frameCount;
  OnClick();
}

// The checks run in a fixed order: travel, held arrows, price, ad lock, level. An item with both a
// price and an ad lock is therefore handled by its price.
void ScrollViewItem::OnClick() {
  if (!inputAllowed || state != GameState::ENABLED) return;
  const engine::Vector3 now = PointerWorld();
  const float dx = now.x - startingPos.x;
  const float dy = now.y - startingPos.y;
  const float dz = now.z - startingPos.z;
  // Compares squares, so no root is needed: the limit is 0.0625. A move of (0.1, 0.2) gives 0.05
  // and is a tap; (0.2, 0.2) gives 0.08 and is a drag.
  if (dx * dx + dy * dy + dz * dz >= kTapDistance * kTapDistance) return;
  for (const auto& arrow : scrollViewArrows)
    if (const ScrollViewArrow* a = arrow.get(); a && a->IsPressed()) return;

  if (price > 0) {
    const CoinSystem* coins = CoinSystem::instance.get();
    // A missing coin system counts as too few coins. The refusal then offers the coin popup if
    // there is one and rewarded ads are on, and otherwise the buy popup in its not-enough form.
    if (coins && coins->IsEnaughCoins(price)) {
      OpenBuyPopup(false);
      return;
    }
    if (const auto& sounds = AudioPlayer::defaultSounds())
      if (sounds->vantorWrong) AudioPlayer::PlayAudioClip(sounds->vantorWrong, nullptr);
    if (PopupGetCoins* popup = getCoinsPopup.get(); popup && RewardedAdsOn()) {
      popup->PlayAnimation("get_coins_show");
      if (engine::Object* watch = popup->btnWatchAd.get()) watch->SetActive(true);
      // Must be set along with the state: OnFrame takes an inactive popup as closed and would end
      // the wait at once.
      popup->isActive = true;
      state = GameState::POPUP_GET_MONEY;
      return;
    }
    OpenBuyPopup(true);
    return;
  }
  if (lockedWithAd) {
    // Only requests the ad; the SHOW_AD step in OnFrame starts it.
    state = GameState::SHOW_AD;
    return;
  }
  if (IsLockedWithLevel()) {
    if (LevelUpSystem* levels = LevelUpSystem::instance.get()) levels->PlayNotEnoughLevel();
    return;
  }
  // Comes before the activation, since it resets the backgrounds of all cells of this list,
  // including the one handed to ActivateItem.
  DeselectCategories();
  engine::Object* target = item.get();
  // An item that carries a CategoryController is a list to open, not something to wear, so it is
  // passed without item data and nothing is saved.
  const bool isList = target && target->GetComponent<CategoryController>();
  if (CategoryController* list = categoryController.get())
    list->ActivateItem(target, Background(), isList ? std::nullopt : std::optional<Template45Item>(ItemData()));
  if (!isList) SavePlayerData();
}

void ScrollViewItem::OpenBuyPopup(bool refusal) {
  engine::Object* holder = engine::Object::Find("buy_popup");
  PopupBuy* popup = holder ? holder->GetComponent<PopupBuy>() : nullptr;
  // The state is left at ENABLED here, so the cell goes on accepting taps in a scene without the
  // popup.
  if (!popup) {
    engine::GetLog().Warning("ScrollViewItem.OnClick: the scene has no buy popup (\"buy_popup\")");
    return;
  }
  buyPopup = popup->HandleAs<PopupBuy>();
  popup->SetImage(object(), price, this);
  if (refusal) popup->NotEnoughCoins();
  popup->isActive = true;
  state = GameState::POPUP_BUY;
}

void ScrollViewItem::OnFrame() {
  SwitchLockImage();
  // Catches a release that neither the collider nor the click reported, so a press cannot stay
  // pending. It runs before the switch, so a tap that asks for an ad is served in the same frame.
  if (pressed_ && !engine::Engine::Current().input().GetMouseButton(0)) Release();
  CategoryController* list = categoryController.get();
  switch (state) {
    case GameState::POPUP_BUY: {
      // The list's own state doubles as a marker that it is already frozen, so the freeze runs
      // once per popup and not every frame.
      if (list && list->state != CategoryController::GameState::POPUP_BUY) {
        EnableInteractionWithScrollView(false);
        list->state = CategoryController::GameState::POPUP_BUY;
      }
      const PopupBuy* popup = buyPopup.get();
      if (popup && !popup->isActive) {
        if (list) list->state = CategoryController::GameState::ENABLED;
        EnableInteractionWithScrollView(true);
        state = GameState::ENABLED;
        if (popup->itemPurchased) {
          // Comes before ConfirmPurchase because the full unlock resets the list's backgrounds,
          // which would otherwise happen after the item was activated.
          RemoveLock(false);
          ConfirmPurchase();
        }
      }
      break;
    }
    case GameState::POPUP_GET_MONEY: {
      if (list && list->state != CategoryController::GameState::POPUP_GET_MONEY) {
        list->state = CategoryController::GameState::POPUP_GET_MONEY;
        EnableInteractionWithScrollView(false);
      }
      const PopupGetCoins* popup = getCoinsPopup.get();
      // Closing this popup buys nothing: the cell only becomes usable again, and the player has to
      // tap it once more. SwitchLockImage picks up any new balance.
      if (popup && !popup->isActive) {
        if (list) list->state = CategoryController::GameState::ENABLED;
        EnableInteractionWithScrollView(true);
        state = GameState::ENABLED;
      }
      break;
    }
    // Lasts a single frame: either the ad starts and the state moves on, or the warning is shown
    // and the cell is enabled again with its lock intact.
    case GameState::SHOW_AD:
      if (AdServices::CanShowAd(AdLocation::KEYWORD_DRESS_UP_ITEM, true)) {
        // Only this ad may unlock the cell: a flag left by an earlier one must not.
        AdServices::ad_completed = false;
        if (AdServices::ShowAd(AdLocation::KEYWORD_DRESS_UP_ITEM)) {
          state = GameState::SHOWING_AD;
          break;
        }
      }
      WarningPopup::ShowInScene();
      state = GameState::ENABLED;
      break;
    case GameState::SHOWING_AD:
      // Ends the extra frame that follows a rewarded unlock. Until then the state is not ENABLED,
      // so OnClick ignores taps on the cell.
      if (enableNextFrame_) {
        enableNextFrame_ = false;
        state = GameState::ENABLED;
        break;
      }
      if (AdServices::state() == AdServices::STATE_SHOWING_AD) break;
      // Reached once the ad is no longer showing. An ad that was not completed leaves the lock in
      // place; a completed one unlocks the cell, and its flag is cleared so that it is not counted
      // twice.
      if (AdServices::ad_completed) {
        RemoveLock(false);
        ConfirmPurchase();
        AdServices::ad_completed = false;
        enableNextFrame_ = true;
      } else {
        state = GameState::ENABLED;
      }
      break;
    case GameState::ENABLED:
      break;
  }
}

// Records the purchase in the owner's list, stores it, then puts the item on. Cell 4 of category 2
// is stored as a purchase with index 4, while its worn entry from ItemData has index 3.
void ScrollViewItem::ConfirmPurchase() {
  Template45* owner = Owner();
  Template45Purchase bought;
  const CategoryController* list = categoryController.get();
  bought.category = oneColumnMode || !list ? 0 : list->categoryID;
  bought.item_index = itemID;
  if (owner) owner->purchaseList.push_back(bought.ToJson());
  SavePurchases();
  SavePlayerData();
  if (CategoryController* l = categoryController.get()) l->ActivateItem(item.get(), Background(), ItemData());
}

// Writes the complete list under the active scene's key, so purchaseList must still hold the
// earlier purchases or they would be overwritten.
void ScrollViewItem::SavePurchases() {
  const Template* active = Template::activeInstance.get();
  if (!active) {
    engine::GetLog().Log("Template.activeInstance == null");
    return;
  }
  const Template45* owner = Owner();
  // A bought list is never stored empty.
  if (!owner || owner->purchaseList.empty()) return;
  Template45SavedLists::Write(Template45SavedLists::PurchasedItemsKey(active->sceneID),
                              Template45SavedLists::PurchasedValue(owner->purchaseList));
}

// Applies in dress-up mode only. The list in memory is updated even when no template is active to
// give a scene key. Unlike purchases, an empty list is written too, so taking off the last item is
// stored.
void ScrollViewItem::SavePlayerData() {
  Template45* owner = Owner();
  if (!owner || !owner->dressupMode) return;
  AddItemToList(owner->selectedItemList);
  if (const Template* active = Template::activeInstance.get())
    Template45SavedLists::Write(Template45SavedLists::UsedItemsKey(active->sceneID),
                                Template45SavedLists::UsedValue(owner->selectedItemList));
}

// Keeps at most one readable entry per category. With 1:2 and 2:5 (category:index) stored, picking
// 1:4 leaves 2:5 and 1:4. Picking 1:2 instead leaves just 2:5 if secondClickRemovesItem is set,
// and otherwise adds 1:2 again at the end.
void ScrollViewItem::AddItemToList(std::vector<std::string>& selectedItemList) {
  const Template45Item r = ItemData();
  bool hadIt = false;
  std::erase_if(selectedItemList, [&](const std::string& entry) {
    const auto e = Template45Item::FromJson(entry);
    // Entries that cannot be parsed are kept, as their category is unknown.
    if (!e || e->category != r.category) return false;
    hadIt = hadIt || e->item_index == r.item_index;
    return true;
  });
  const Template45* owner = Owner();
  if (hadIt && owner && owner->secondClickRemovesItem) return;
  // With the remove button shown, its cell just empties the category; otherwise an index of -1 is
  // stored like any other.
  if (r.item_index == -1 && owner && owner->showRemoveBtn) return;
  selectedItemList.push_back(r.ToJson());
}

// Covers the cells that share this cell's controller, itself included, and leaves other lists
// alone. A background with a sprite becomes opaque white, one without gets alpha 0.9.
void ScrollViewItem::DeselectCategories() {
  const CategoryController* list = categoryController.get();
  for (ScrollViewItem* cell : engine::Engine::Current().FindComponentsOfType<ScrollViewItem>()) {
    if (cell->categoryController.get() != list) continue;
    if (engine::Image* bg = cell->Background()) bg->color = engine::Color(1, 1, 1, bg->sprite ? 1.0f : 0.9f);
  }
}

void ScrollViewItem::EnableInteractionWithScrollView(bool enable) {
  engine::Engine& e = engine::Engine::Current();
  // Reaches every polygon collider the engine finds, the scroll arrows' own included, not just
  // those of this list. It happens even in a scene without a ScrollViewBuilder, where the rest is
  // skipped.
  for (engine::PolygonCollider2D* c : e.FindComponentsOfType<engine::PolygonCollider2D>()) c->SetEnabled(enable);
  ScrollViewBuilder* builder = e.FindComponentOfType<ScrollViewBuilder>();
  if (!builder) return;
  engine::Object& categories = builder->object();
  EnableComponent(builder, enable);
  EnableComponent(categories.GetComponent<engine::ScrollRect>(), enable);
  auto* categoryList = categories.GetComponent<CategoryController>();
  // The shown item list is switched together with the category list, so neither can be scrolled or
  // tapped behind a popup.
  if (engine::Object* shown = categoryList ? categoryList->currentlyActive.get() : nullptr) {
    for (auto* box : shown->GetComponentsInChildren<engine::BoxCollider2D>()) box->SetEnabled(enable);
    EnableComponent(shown->GetComponent<CategoryController>(), enable);
    EnableComponent(shown->GetComponent<engine::ScrollRect>(), enable);
  }
  for (auto* box : categories.GetComponentsInChildren<engine::BoxCollider2D>()) box->SetEnabled(enable);
  EnableComponent(categoryList, enable);
}

// Clears the price and the ad flag but leaves the badges and the level lock, and stores nothing;
// RemoveLock and ConfirmPurchase do those parts.
void ScrollViewItem::SetBought() {
  DeselectCategories();
  price = 0;
  lockedWithAd = false;
}

}  // namespace Vantor
