#pragma once

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/text/text_mesh.h"
#include "engine/ui/rect_transform.h"
#include "templates/dressup/button.h"
#include "templates/dressup/scroll_view_item.h"

namespace Vantor {

// The buy-with-coins popup of the item lists ("buy_popup"): shows the picked item and its price and
// buys it with earned coins, or says "Not enough coins".
class PopupBuy : public engine::Component {
  ENGINE_CLASS(PopupBuy, engine::Component)

 public:
  static constexpr const char* kNotEnoughCoins = "Not enough coins";

  bool isActive = false;
  // The last close was a purchase.
  bool itemPurchased = false;
  engine::Handle<Button> btnBuy;
  engine::Handle<Button> btnCancel;
  // The area the item's picture is fitted into.
  engine::Handle<engine::RectTransform> bounds;
  engine::Handle<engine::TextMesh> priceText;
  engine::Handle<engine::Animator> animator;
  // The item's picture: a child made at the first frame.
  engine::Handle<engine::SpriteRenderer> spriteRenderer;
  engine::Handle<engine::Object> image;
  engine::Handle<engine::Object> selectedItem;
  engine::Handle<ScrollViewItem> scrollViewItem;
  int price = 0;
  engine::Handle<engine::AudioSource> audioSource;
  engine::Handle<engine::SpriteRenderer> guiCoin;

  static void Describe(engine::ComponentBuilder<PopupBuy>& d) {
    d.Field("btnBuy", &PopupBuy::btnBuy)
        .Field("btnCancel", &PopupBuy::btnCancel)
        .Field("bounds", &PopupBuy::bounds)
        .Field("priceText", &PopupBuy::priceText)
        .Method("OnButtonBuyClick", &PopupBuy::OnButtonBuyClick)
        .Method("OnButtonCancelClick", &PopupBuy::OnButtonCancelClick)
        .Method("ShowPopup", &PopupBuy::ShowPopup)
        .Method("HidePopup", &PopupBuy::HidePopup);
  }

  // Shows `item`'s picture with its price and opens the popup.
  void SetImage(engine::Object& item, int item_price, ScrollViewItem* scrollView);
  // The refusal form: the message in place of the price, no buy button.
  void NotEnoughCoins();
  void OnButtonBuyClick();
  void OnButtonCancelClick();
  bool IsVisible() const;
  // What the animator's show and hide states call: the child "panel" (the popup's pictures and
  // buttons) and the item's picture appear or go.
  void ShowPopup() { SetShown(true); }
  void HidePopup() { SetShown(false); }

 protected:
  void OnFirstFrame() override;

 private:
  void PlaySound(const std::shared_ptr<engine::AudioClip>& clip);
  void ShowBuyParts(bool show);
  void SetShown(bool shown);
};

}  // namespace Vantor
