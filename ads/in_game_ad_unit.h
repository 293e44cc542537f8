#pragma once

#include <memory>

#include "core/utils/event.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/type_builder.h"

namespace Kestrova::Ads {

class AdService;

// A place in the game world or the UI where an ad may be drawn (a UI element, a mesh or a sprite).
// Each time it becomes active it joins the orchestrator's in-game units and asks once for an ad at
// "in_game", handing itself over; a connector that draws into it marks it showing. Its click
// handler turns clicks on it into InteractEvent.
class InGameAdUnit : public engine::Component {
  ENGINE_CLASS(InGameAdUnit, engine::Component)

 public:
  enum class RenderType { UI = 0, Mesh = 1, Sprite = 2 };
  enum class Ratio { Box = 0, Portrait = 1, Landscape = 2, WideLandscape = 3 };
  enum class State { Disabled = 0, Enabled = 1, ShowingAd = 2 };

  Utils::Event<InGameAdUnit&> InteractEvent{"InGameAdUnit.InteractEvent"};
  Utils::Event<InGameAdUnit&, bool> HandleClickStateChangedEvent{"InGameAdUnit.HandleClickStateChangedEvent"};

  static void Describe(engine::ComponentBuilder<InGameAdUnit>& d) {
    d.Field("Placeholder", &InGameAdUnit::placeholder_)
        .Field("AdRenderType", &InGameAdUnit::adRenderType_)
        .Field("AdRatio", &InGameAdUnit::adRatio_)
        .Field("InteractableUnit", &InGameAdUnit::interactableUnit_)
        .Field("deactivatePlaceholderRendererOnAwake", &InGameAdUnit::deactivatePlaceholderRendererOnAwake)
        .Field("handleClick", &InGameAdUnit::handleClick);
  }

  engine::Object* Placeholder() const { return placeholder_.get(); }
  RenderType AdRenderType() const { return adRenderType_; }
  Ratio AdRatio() const { return adRatio_; }
  bool InteractableUnit() const { return interactableUnit_; }
  State CurrentState() const { return _state; }
  const std::shared_ptr<AdService>& ActiveService() const { return _activeService; }

  bool HandleClick() const { return handleClick; }
  // A change is stored and raised; the same value again does nothing.
  void SetHandleClick(bool value);

  // Asks for an ad at "in_game" (not while one shows here); the orchestrator's answer.
  bool Show();
  void Reset();
  // A connector draws into the unit (only while it is enabled and shows nothing).
  void SetShowing(std::shared_ptr<AdService> adService);
  // A click on the unit: raises InteractEvent when the unit takes clicks.
  void Interact();
  // Switches the placeholder's drawing off (its renderer and its UI graphic, where present).
  void DeactivatePlaceholderRenderer();

  bool deactivatePlaceholderRendererOnAwake = true;
  bool handleClick = true;

 protected:
  void OnCreate() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  engine::Handle<engine::Object> placeholder_;
  RenderType adRenderType_ = RenderType::UI;
  Ratio adRatio_ = Ratio::Box;
  bool interactableUnit_ = true;
  std::shared_ptr<AdService> _activeService;
  State _state = State::Disabled;
};

}  // namespace Kestrova::Ads
