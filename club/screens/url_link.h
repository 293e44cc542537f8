#pragma once

#include <string>

#include "engine/component.h"
#include "engine/pointer/pointer_click_handler.h"
#include "engine/type_builder.h"

namespace Kestrova::Subscription::UI {

// A clickable element that opens a web page: in the system browser when `openInBrowser`, else in
// the in-app browser. With `parentalGateCheck` a signed-out user passes the parental gate first,
// and the page then opens in the in-app browser at `url`. On Android `google_url`, when set,
// replaces `url` for the ungated opening.
class URLLink : public engine::Component, public engine::PointerClickHandler {
  ENGINE_CLASS(URLLink, engine::Component)

 public:
  std::string url;
  std::string google_url;
  std::string apple_url;
  std::string amazon_url;
  bool openInBrowser = false;
  bool parentalGateCheck = false;

  static void Describe(engine::ComponentBuilder<URLLink>& d);

  void OnPointerClick(engine::PointerEventData&) override { OnClickURLLink(); }
  void OnClickURLLink();
  void OpenInAppURL();

 private:
  static void OpenInApp(const std::string& address);
};

}  // namespace Kestrova::Subscription::UI
