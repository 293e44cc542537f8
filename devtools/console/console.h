#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"

namespace engine {
class Image;
class Prefab;
class RectTransform;
}  // namespace engine

namespace Kestrova::Utils::Debug::Console {

class ContentAB;
class ContentAds;
class ContentGeneral;
class ContentIntegrationTest;
class ContentSDKDebugging;
class ContentSavedData;
class ContentStats;
class ContentText;
struct DebugLog;

// The console window: the tab area, the bar of navigation buttons (one per tab), the warning
// indicator (red after an error, yellow after a warning) and the switch that pauses log capture.
// A tab is any template whose root carries the tab's own component.
class Console : public engine::Component {
  ENGINE_CLASS(Console, engine::Component)

 public:
  // The top and bottom bars every tab leaves free.
  static constexpr float kTopBar = 96.0f;
  static constexpr float kBottomBar = 50.0f;

  engine::Handle<engine::Image> warningImage;
  engine::Handle<engine::RectTransform> navigation_menu;
  engine::Handle<engine::RectTransform> tab_instantiate_object;
  // The default tabs' components, set by the console when it creates them. The Integration tests
  // tab has no component yet.
  engine::Handle<ContentAds> content_ads;
  engine::Handle<ContentText> content_versions;
  engine::Handle<ContentText> content_logs;
  engine::Handle<ContentSDKDebugging> content_sdk_debugging;
  engine::Handle<ContentText> content_sdk_debugging_logs;
  engine::Handle<ContentStats> content_stats;
  engine::Handle<ContentGeneral> content_general;
  engine::Handle<ContentAB> content_ab;
  engine::Handle<ContentSavedData> content_saved_data;
  engine::Handle<ContentIntegrationTest> content_integration_tests;
  std::shared_ptr<engine::Prefab> button_template;
  std::vector<engine::Handle<engine::Object>> custom_tabs;
  std::vector<engine::Handle<engine::Object>> custom_tabs_buttons;
  bool logsActive = true;
  bool buttons_enabled = false;
  bool has_errors = false;

  static void Describe(engine::ComponentBuilder<Console>& d);

  // Creates the tab "Tab-<name>" (hidden) and its button "Button-<name>"; names may repeat.
  // Returns the tab object (none without a tab area).
  engine::Handle<engine::Object> AddTab(const std::string& _name, const engine::Prefab& _tab);
  engine::Handle<engine::Object> AddTab(const std::string& _name, engine::Object& _tab);
  // Removes the first tab and the first button of that name; nothing for an unknown name.
  void RemoveTab(const std::string& _name);
  void HandleLog(const DebugLog& _log);
  void LogVersion(const std::string& text);
  void ClearIndicator();
  void ShowHideButtons();
  void HideAllTabs();
  void ShowCustomTab(engine::Object* tab);
  void UpdateSizes();

 protected:
  void OnCreate() override;

 private:
  engine::Handle<engine::Object> AddTabObject(const std::string& _name, engine::Handle<engine::Object> tab);
  void ShowIndicator(bool red);
};

}  // namespace Kestrova::Utils::Debug::Console
