#pragma once

#include <string>

#include "core/utils/event.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/type_builder.h"

namespace engine {
class Canvas;
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace Kestrova::Subscription::UI {

// The base of every club popup: its canvas draws above everything the club opened before it, it
// slides in from below and fades out on close, and it reports every disable (destruction included)
// through OnClosed.
class SubscriptionPopup : public engine::Component {
  ENGINE_CLASS(SubscriptionPopup, engine::Component)

 public:
  static constexpr const char* kTemplateFolder = "Popups/";

  engine::Handle<engine::Canvas> rootCanvas;
  engine::Handle<engine::RectTransform> holder;
  engine::Handle<engine::CanvasGroup> rootCanvasGroup;
  bool IsClosing = false;
  int closingAnimID = -1;
  Utils::Event<> OnClosed{"SubscriptionPopup.OnClosed"};

  static void Describe(engine::ComponentBuilder<SubscriptionPopup>& d);

  // The template name for the screen: name + "Portrait" on a portrait screen.
  static std::string GetPopupName(const std::string& name);
  // A copy of the template "Popups/" + name at the root of the active scene; none (and a log line)
  // when the game has no such template.
  static engine::Handle<engine::Object> InstantiateTemplate(const std::string& name);

  virtual void Show();
  virtual void OnClickClose();
  virtual void Close();

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void ShowFromScene() { Show(); }
  void OnClickCloseFromScene() { OnClickClose(); }
};

}  // namespace Kestrova::Subscription::UI
