/*
 * Puts a game's promo picture on the raw image, at once if it is already loaded and otherwise when
 * the game reports it. Setup switches games and starts the load, the listener and ShowPromoImage
 * finish the job, and removal unsubscribes and unloads.
 */
#include "club/catalogue/upcoming_subscription_game_view.h"

#include "club/catalogue/subscription_game_data.h"
#include "engine/component_registry.h"
#include "engine/render/texture2d.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"

namespace Kestrova::Subscription::Catalogue {

ENGINE_REGISTER_COMPONENT(UpcomingSubscriptionGameView);

void UpcomingSubscriptionGameView::Describe(engine::ComponentBuilder<UpcomingSubscriptionGameView>& d) {
  d.Field("rootRT", &UpcomingSubscriptionGameView::rootRT).Field("mainImage", &UpcomingSubscriptionGameView::mainImage);
}

void UpcomingSubscriptionGameView::Setup(std::shared_ptr<SubscriptionGameData> gameData) {
  // Runs while gameData_ is still the previous game, because the listener id belongs to that
  // game's event.
  Unsubscribe();
  gameData_ = std::move(gameData);
  if (!gameData_) return;
  if (gameData_->PromoImage()) {
    ShowPromoImage();
    return;
  }
  // Subscribed before LoadPromoImage is called, so a load that finishes inside that call is still
  // heard.
  promoListener_ =
      gameData_->OnPromoImageLoaded.Add([self = HandleAs<UpcomingSubscriptionGameView>()](SubscriptionGameData&) {
        if (UpcomingSubscriptionGameView* view = self.get()) {
          view->Unsubscribe();
          view->ShowPromoImage();
        }
      });
  gameData_->LoadPromoImage();
}

void UpcomingSubscriptionGameView::ShowPromoImage() {
  engine::RawImage* image = mainImage.get();
  if (!image || !gameData_ || !gameData_->PromoImage()) return;
  image->texture = gameData_->PromoImage();
  image->color = engine::Color::White();
}

void UpcomingSubscriptionGameView::Unsubscribe() {
  // An id of 0 stands for no subscription.
  if (gameData_ && promoListener_) gameData_->OnPromoImageLoaded.Remove(promoListener_);
  promoListener_ = 0;
}

void UpcomingSubscriptionGameView::OnRemoved() {
  if (!gameData_) return;
  Unsubscribe();
  gameData_->UnloadPromoImage();
}

}  // namespace Kestrova::Subscription::Catalogue
