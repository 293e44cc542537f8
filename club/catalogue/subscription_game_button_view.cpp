/*
 * Fills a grid card from a shared catalogue entry and follows that entry until its card picture is
 * in. Setup writes the texts and colours at once, then either shows a picture already in memory or
 * subscribes to the entry's event and starts the load. A click starts loading the detail pictures
 * and passes the same entry on to the detail screen. Removal ends the subscription and then drops
 * the card picture.
 */
#include "club/catalogue/subscription_game_button_view.h"

#include "club/catalogue/subscription_game_data.h"
#include "club/catalogue/subscription_games_screen_manager.h"
#include "engine/component_registry.h"
#include "engine/object.h"
#include "engine/render/texture2d.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Kestrova::Subscription::Catalogue {

ENGINE_REGISTER_COMPONENT(SubscriptionGameButtonView);

void SubscriptionGameButtonView::Describe(engine::ComponentBuilder<SubscriptionGameButtonView>& d) {
  d.Field("heroImage", &SubscriptionGameButtonView::heroImage)
      .Field("backgroundImage", &SubscriptionGameButtonView::backgroundImage)
      .Field("labelText", &SubscriptionGameButtonView::labelText)
      .Field("descriptionText", &SubscriptionGameButtonView::descriptionText)
      .Field("buttonImage", &SubscriptionGameButtonView::buttonImage)
      .Field("newGameIndicator", &SubscriptionGameButtonView::newGameIndicator)
      .Field("button", &SubscriptionGameButtonView::button)
      .Method("OnButtonClick", &SubscriptionGameButtonView::OnButtonClick);
}

// Looks the component up on first use and keeps a handle to it; an empty handle leads to a new
// lookup, and the result is null when the object has no such component.
engine::RectTransform* SubscriptionGameButtonView::RectTransform() {
  if (!rect_)
    if (auto* rect = GetComponent<engine::RectTransform>()) rect_ = rect->HandleAs<engine::RectTransform>();
  return rect_.get();
}

void SubscriptionGameButtonView::Setup(std::shared_ptr<SubscriptionGameData> data) {
  // Must come before data_ is replaced: the listener id belongs to the entry data_ still points
  // to.
  Unsubscribe();
  data_ = std::move(data);
  if (!data_) return;
  const engine::Color dark = data_->DarkCardColor();
  if (engine::Text* label = labelText.get()) {
    label->SetText(data_->CardTitle());
    label->color = dark;
  }
  if (engine::Text* description = descriptionText.get()) {
    description->SetText(data_->CardSubtitle());
    description->color = dark;
  }
  if (engine::Image* image = buttonImage.get()) image->color = dark;
  if (engine::Image* background = backgroundImage.get()) background->color = data_->LightCardColor();
  if (data_->CardIcon()) {
    ShowCardIcon();
  } else {
    // The subscription precedes the load, so an answer given within the load call is not missed.
    // The listener holds a handle rather than this, because the entry is shared and can outlive
    // the card.
    iconListener_ =
        data_->OnCardIconImageLoaded.Add([self = HandleAs<SubscriptionGameButtonView>()](SubscriptionGameData&) {
          if (SubscriptionGameButtonView* card = self.get()) {
            card->Unsubscribe();
            card->ShowCardIcon();
          }
        });
    data_->LoadCardIconImage();
  }
  if (engine::Object* badge = newGameIndicator.get()) badge->SetActive(data_->DisplayNewNotification());
  if (engine::Image* image = buttonImage.get()) image->object().SetActive(true);
  if (engine::Button* press = button.get()) press->interactable = true;
}

void SubscriptionGameButtonView::ShowCardIcon() {
  engine::RawImage* image = heroImage.get();
  // A load can also end with no picture, in which case the image keeps its present look.
  if (!image || !data_ || !data_->CardIcon()) return;
  image->texture = data_->CardIcon();
  image->color = engine::Color::White();
}

void SubscriptionGameButtonView::Unsubscribe() {
  // Id 0 stands for no subscription, so a repeated call does nothing.
  if (data_ && iconListener_) data_->OnCardIconImageLoaded.Remove(iconListener_);
  iconListener_ = 0;
}

void SubscriptionGameButtonView::OnButtonClick() {
  if (!data_) return;
  data_->LoadMainImage();
  if (data_->HasSpecialContent())
    data_->LoadSpecialImage();
  else
    data_->LoadVideoThumbnailImage();
  SubscriptionGamesScreenManager::OpenScreen(data_);
}

void SubscriptionGameButtonView::OnRemoved() {
  if (!data_) return;
  // Unloading raises the same event that Setup listens to, so the listener goes first and the card
  // is not called back during its removal.
  Unsubscribe();
  data_->UnloadCardIconImage();
}

}  // namespace Kestrova::Subscription::Catalogue
