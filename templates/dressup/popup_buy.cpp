/*
 * Runs the popup that offers one item for coins. OnFirstFrame wires the buttons and creates the
 * child that displays the picture; SetImage then stores the item and price, fits the picture and
 * plays the opening animation. NotEnoughCoins turns the same popup into a refusal, and the next
 * SetImage restores the buying form. Both button handlers play the closing animation and leave the
 * outcome in itemPurchased and isActive.
 */
#include "templates/dressup/popup_buy.h"

#include <string>

#include "engine/component_registry.h"
#include "engine/math/color32.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "framework/audio_player.h"
#include "framework/coin_system.h"
#include "framework/scriptable_default_sounds.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(PopupBuy);

namespace {

void PlaceText(engine::TextMesh& text, const std::string& value, float characterSize, engine::TextAnchor anchor,
               const engine::Vector3& at, engine::Color32 colour) {
  text.text = value;
  text.characterSize = characterSize;
  text.anchor = anchor;
  text.transform().SetLocalPosition(at);
  text.color = colour;
}

void MoveTo(const engine::Handle<Button>& button, const engine::Vector3& at) {
  if (Button* b = button.get()) b->transform().SetLocalPosition(at);
}

}  // namespace

void PopupBuy::OnFirstFrame() {
  if (auto* own = object().GetComponent<engine::Animator>()) animator = own->HandleAs<engine::Animator>();
  engine::Handle<engine::Object> picture = engine::Object::Create("image", &object());
  image = picture;
  spriteRenderer = picture->AddComponent<engine::SpriteRenderer>()->HandleAs<engine::SpriteRenderer>();
  // The callbacks hold a plain pointer to this popup, so they may only run while it exists.
  if (Button* buy = btnBuy.get()) buy->onClick = [this] { OnButtonBuyClick(); };
  if (Button* cancel = btnCancel.get()) cancel->onClick = [this] { OnButtonCancelClick(); };
  audioSource = object().AddComponent<engine::AudioSource>()->HandleAs<engine::AudioSource>();
  if (engine::Object* coin = object().FindChild("gui_coin"))
    if (auto* renderer = coin->GetComponent<engine::SpriteRenderer>())
      guiCoin = renderer->HandleAs<engine::SpriteRenderer>();
}

void PopupBuy::PlaySound(const std::shared_ptr<engine::AudioClip>& clip) {
  if (clip) AudioPlayer::PlayAudioClip(clip, audioSource.get());
}

void PopupBuy::ShowBuyParts(bool show) {
  if (Button* buy = btnBuy.get()) buy->object().SetActive(show);
  if (engine::SpriteRenderer* coin = guiCoin.get()) coin->object().SetActive(show);
}

// Sets the text, cancel button and buy parts anew each time, because an earlier NotEnoughCoins may
// have changed all of them.
void PopupBuy::SetImage(engine::Object& item, int item_price, ScrollViewItem* scrollView) {
  price = item_price;
  selectedItem = item.handle();
  scrollViewItem = scrollView ? scrollView->HandleAs<ScrollViewItem>() : engine::Handle<ScrollViewItem>();
  if (const auto& sounds = AudioPlayer::defaultSounds()) PlaySound(sounds->vantorClick);

  std::shared_ptr<engine::Sprite> picture;
  if (auto* uiImage = item.GetComponent<engine::Image>()) picture = uiImage->sprite;
  // Read second, so a sprite renderer overrides a interface image on the same item. If no picture
  // results, the one shown before stays.
  if (auto* renderer = item.GetComponent<engine::SpriteRenderer>()) picture = renderer->sprite;
  if (picture) {
    if (engine::SpriteRenderer* shown = spriteRenderer.get()) shown->sprite = picture;
    const float f = picture->pixelsPerUnit() == 50.0f ? 2.0f : 1.0f;
    const float w = picture->rect().width;
    const float h = picture->rect().height;
    engine::RectTransform* area = bounds.get();
    const float m = w > h ? w : h;
    const float b = area ? (w > h ? area->rect().width : area->rect().height) : m;
    // Fits the longer side to the matching side of the bounds. A 200 by 100 picture in an area 300
    // wide gets 300 / 200 = 1.5, or 0.75 at 50 pixels per unit, where f is 2. Without bounds b
    // equals m, which leaves 1 / f.
    const float scale = 1.0f / (f * m / b);
    if (engine::Object* shownObject = image.get()) {
      shownObject->transform().SetLocalScale(engine::Vector3(scale, scale, 0));
      if (area) shownObject->transform().SetLocalPosition(area->transform().localPosition());
    }
  }
  MoveTo(btnCancel, engine::Vector3(-1.017f, -1.442f, -0.1f));
  ShowBuyParts(true);
  if (engine::TextMesh* text = priceText.get())
    PlaceText(*text, std::to_string(price), 0.05f, engine::TextAnchor::MiddleLeft,
              engine::Vector3(-0.13f, -0.46f, -0.1f), engine::Color32(0, 0, 0, 255));
  if (engine::Animator* a = animator.get()) a->Play("popup_show");
}

// Changes only what is displayed: the stored price and item remain, and no animation is played,
// since opening is left to SetImage.
void PopupBuy::NotEnoughCoins() {
  if (engine::TextMesh* text = priceText.get())
    PlaceText(*text, kNotEnoughCoins, 0.04f, engine::TextAnchor::MiddleCenter, engine::Vector3(0, -0.57f, -0.1f),
              engine::Color32(152, 82, 46, 255));
  MoveTo(btnCancel, engine::Vector3(0, -1.36f, -0.1f));
  ShowBuyParts(false);
}

void PopupBuy::OnButtonBuyClick() {
  if (CoinSystem* coins = CoinSystem::instance.get()) {
    // The amount is signed, so a price of 50 is passed as -50 to take coins away.
    coins->AddCoins(-price, engine::Vector3(0, 0, 0));
    if (const auto& sounds = AudioPlayer::defaultSounds()) PlaySound(sounds->vantorBuy);
  }
  if (engine::Animator* a = animator.get()) a->Play("popup_hide");
  isActive = false;
  itemPurchased = true;
}

void PopupBuy::OnButtonCancelClick() {
  itemPurchased = false;
  if (engine::Animator* a = animator.get()) a->Play("popup_hide");
  isActive = false;
  if (const auto& sounds = AudioPlayer::defaultSounds()) PlaySound(sounds->vantorClick);
}

// The picture is a direct child of the popup, outside "panel", and so needs its own switch. Only
// its renderer is toggled; the object stays active.
void PopupBuy::SetShown(bool shown) {
  for (const auto& child : object().children())
    if (child->name() == "panel") child->SetActive(shown);
  if (engine::SpriteRenderer* picture = spriteRenderer.get()) picture->SetEnabled(shown);
}

// Judged by world height, not by isActive: a popup at exactly -5 already counts as hidden.
bool PopupBuy::IsVisible() const { return transform().position().y > -5.0f; }

}  // namespace Vantor
