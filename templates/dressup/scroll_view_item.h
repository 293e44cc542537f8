#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math/vector3.h"
#include "engine/object.h"
#include "engine/pointer/collider_pointer_listener.h"
#include "engine/pointer/pointer_click_handler.h"
#include "engine/ui/image.h"
#include "framework/play_obj_roles.h"
#include "templates/dressup/category_controller.h"
#include "templates/dressup/template45_item.h"

namespace Vantor {

class PopupBuy;
class PopupGetCoins;
class ScrollViewArrow;
class Template45;

// A cell of the dress-up item lists. It keeps its item's lock (coins, a rewarded ad or a level),
// swaps the coin badge between the price and the not-enough-coins plate as the coins change, and
// turns a tap into a pick, a purchase, a rewarded ad or a refusal. What is bought, and in dress-up
// mode what is worn, is stored at once.
//
// A tap is one press and one release: the press (on its collider, or forwarded by its background's
// Button) records where it began, and the first release that reports it (the collider's, the
// pointer click, or the primary pointer let go) picks once, unless the finger travelled.
class ScrollViewItem : public engine::Component,
                       public engine::ColliderPointerListener,
                       public engine::PointerClickHandler,
                       public ItemListCell {
  ENGINE_CLASS(ScrollViewItem, engine::Component)

 public:
  enum class GameState { POPUP_BUY = 0, POPUP_GET_MONEY = 1, SHOW_AD = 2, SHOWING_AD = 3, ENABLED = 4 };

  // A release farther than this (world units) from its press was a drag of the list.
  static constexpr float kTapDistance = 0.25f;

  // The item this cell puts on; in the category list the item list it opens; none for a remove cell.
  engine::Handle<engine::Object> item;
  engine::Handle<CategoryController> categoryController;
  std::vector<engine::Handle<ScrollViewArrow>> scrollViewArrows;
  int itemID = 0;
  std::string thumbnailID;
  GameState state = GameState::ENABLED;
  engine::Handle<PopupBuy> buyPopup;
  engine::Handle<PopupGetCoins> getCoinsPopup;
  engine::Vector3 startingPos;
  bool lockedWithAd = false;
  int lockedWithLevel = 0;
  int price = 0;
  bool inputAllowed = true;
  bool oneColumnMode = false;
  int lastCoinsValue = -1;

  static void Describe(engine::ComponentBuilder<ScrollViewItem>& d) {
    d.Field("inputAllowed", &ScrollViewItem::inputAllowed)
        .Field("item", &ScrollViewItem::item)
        .Field("itemID", &ScrollViewItem::itemID)
        .Field("thumbnailID", &ScrollViewItem::thumbnailID)
        .Field("categoryController", &ScrollViewItem::categoryController);
  }

  // A tap on the cell (the pick itself, after its checks).
  virtual void OnClick();
  // The start of a tap: ends the list's teaser scroll and remembers where the finger came down.
  void OnColliderPressed() override;
  void OnColliderReleased() override { Release(); }
  void OnPointerClick(engine::PointerEventData& event) override;

  Template45Item ItemData() const;
  bool IsLockedWithLevel() const;
  // true: only the ad lock goes (its badge and the flag); false: every badge and lock goes.
  void RemoveLock(bool removeAdLock);
  void SwitchLockImage();
  void DeselectCategories();
  void ConfirmPurchase();
  void SavePurchases();
  void SavePlayerData();
  void AddItemToList(std::vector<std::string>& selectedItemList);
  // The popups freeze the lists: colliders, the lists' scrolling and controllers together.
  void EnableInteractionWithScrollView(bool enable);
  void EnableTouches(bool enable) override { inputAllowed = enable; }
  void SetBought();

  // The UI image of the cell's background (its parent), or none.
  engine::Image* Background() const;
  // Whether a press is waiting for its release.
  bool pressed() const { return pressed_; }

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  void Release();
  Template45* Owner() const;
  void OpenBuyPopup(bool refusal);

  bool pressed_ = false;
  std::int64_t releasedFrame_ = -1;
  bool enableNextFrame_ = false;
};

}  // namespace Vantor
