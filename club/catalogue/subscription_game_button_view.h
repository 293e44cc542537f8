#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/type_builder.h"

namespace engine {
class Button;
class Image;
class Object;
class RawImage;
class RectTransform;
class Text;
}  // namespace engine

namespace Kestrova::Subscription::Catalogue {

class SubscriptionGameData;

// One released game's card in the club screen's grid: its title and subtitle in the game's dark
// colour on its light one, its card picture once in memory, the "new" badge, and a button that
// opens the game's detail screen. The card holds its picture in memory while it lives.
class SubscriptionGameButtonView : public engine::Component {
  ENGINE_CLASS(SubscriptionGameButtonView, engine::Component)

 public:
  engine::Handle<engine::RawImage> heroImage;
  engine::Handle<engine::Image> backgroundImage;
  engine::Handle<engine::Text> labelText;
  engine::Handle<engine::Text> descriptionText;
  engine::Handle<engine::Image> buttonImage;
  engine::Handle<engine::Object> newGameIndicator;
  engine::Handle<engine::Button> button;

  static void Describe(engine::ComponentBuilder<SubscriptionGameButtonView>& d);

  const std::shared_ptr<SubscriptionGameData>& Data() const { return data_; }
  engine::RectTransform* RectTransform();

  void Setup(std::shared_ptr<SubscriptionGameData> data);
  // Starts loading the detail screen's first pictures and opens it on this game.
  void OnButtonClick();

 protected:
  void OnRemoved() override;

 private:
  void ShowCardIcon();
  void Unsubscribe();

  std::shared_ptr<SubscriptionGameData> data_;
  int iconListener_ = 0;
  engine::Handle<engine::RectTransform> rect_;
};

}  // namespace Kestrova::Subscription::Catalogue
