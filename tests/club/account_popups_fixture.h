#pragma once

#include <string>
#include <vector>

#include "club/config/subscription_firebase_analytics.h"
#include "club/screens/warning_header_popup.h"
#include "club_backend_fixture.h"
#include "club_scenes_fixture.h"
#include "core/app_config.h"
#include "engine/resources.h"
#include "engine/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

// The club's account popups over the account side, the club's scenes, the loopback back end and a
// canvas on a landscape screen, with the club texts the popups show. The remote configuration was
// updated in 2024, so "1990" passes the parental gate and "2020" fails it. `tracked` records the
// club's analytics events.
class AccountPopupsTest : public WithClubScenes<ClubBackendTest> {
 protected:
  void SetUp() override {
    WithClubScenes<ClubBackendTest>::SetUp();
    WriteClubScenes();
    game.Write("game/resources/SubscriptionLocalizationSettings.asset.json",
               R"({"class": "SubscriptionLocalizationSettings", "fields": {"default_translations":
                  {"user_settings_pseudo_id": "User ID:", "delete_account_success": "Your account is deleted.",
                   "delete_account_failed": "The account could not be deleted."}}})");
    engine->resources().ClearCache();
    engine->screen().width = 1280;
    engine->screen().height = 720;
    Kestrova::AppConfig::info->updated_readable = "2024-03-15 10:00:00";
    Kestrova::Subscription::Config::SubscriptionFirebaseAnalytics::TrackedEvent.Add(
        [this](const std::string& event) { tracked.push_back(event); });
    engine::Object::Create("Canvas")->AddComponent<engine::Canvas>();
    CreateAccountSide();
    StoreAccount();
  }

  // A popup template of the test's own: the object `name` with a canvas, a canvas group and the
  // popup component `type` (its holder the child "holder"), `fields` added to the component and
  // `children` to the holder.
  void WritePopup(const std::string& name, const std::string& type, const std::string& fields = "",
                  const std::string& children = "") {
    game.Write("game/resources/Popups/" + name + ".prefab.json",
               R"({"name": ")" + name + R"(", "id": "root", "components": [{"type": "Canvas"}, {"type": "CanvasGroup"},
                  {"type": ")" +
                   type + R"(", "rootCanvas": {"ref": "root", "type": "Canvas"},
                   "rootCanvasGroup": {"ref": "root", "type": "CanvasGroup"},
                   "holder": {"ref": "holder", "type": "RectTransform"})" +
                   fields + R"(}],
                  "children": [{"name": "holder", "id": "holder", "components": [{"type": "RectTransform",
                   "sizeDelta": [600, 400]}], "children": [)" +
                   children + "]}]}");
    engine->resources().ClearCache();
  }

  template <class T>
  T* Find() {
    return engine->FindComponentOfType<T>();
  }
  // Waits for the parental gate and types a year into it.
  bool AnswerGate(const std::string& year) {
    if (!StepUntil([&] { return Loaded(Scenes::PARENTAL_GATE_SCENE()) && Find<Gate>(); }, 60)) return false;
    Gate* gate = Find<Gate>();
    for (char c : year) gate->NumberButtonClicked(c - '0');
    return true;
  }
  bool Tracked(const std::string& event) const {
    for (const auto& e : tracked)
      if (e == event) return true;
    return false;
  }
  // The banner's message, "" while none is shown.
  std::string Banner() {
    auto* banner = Find<Kestrova::Subscription::UI::WarningHeaderPopup>();
    return banner && banner->text ? banner->text->text : "";
  }

  std::vector<std::string> tracked;
};
