#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/type_builder.h"

namespace engine {
class RawImage;
class RectTransform;
}  // namespace engine

namespace Kestrova::Subscription::Catalogue {

class SubscriptionGameData;

// One upcoming game in the club screen's carousel: its promo picture once in memory. The view
// holds the picture in memory while it lives.
class UpcomingSubscriptionGameView : public engine::Component {
  ENGINE_CLASS(UpcomingSubscriptionGameView, engine::Component)

 public:
  engine::Handle<engine::RectTransform> rootRT;
  engine::Handle<engine::RawImage> mainImage;

  static void Describe(engine::ComponentBuilder<UpcomingSubscriptionGameView>& d);

  const std::shared_ptr<SubscriptionGameData>& GameData() const { return gameData_; }
  engine::RectTransform* RectTransform() const { return rootRT.get(); }

  void Setup(std::shared_ptr<SubscriptionGameData> gameData);

 protected:
  void OnRemoved() override;

 private:
  void ShowPromoImage();
  void Unsubscribe();

  std::shared_ptr<SubscriptionGameData> gameData_;
  int promoListener_ = 0;
};

}  // namespace Kestrova::Subscription::Catalogue
