/*
 * Drives the club's toast messages and web links in a test engine, stepping frames by hand. The
 * toast tests write a template file, call ToastSystem::Show and follow the current view through
 * slide, fade and removal. The link tests click a link, answer the parental gate where one
 * appears, and then read two records: the calls made to the in-app browser library and the
 * addresses the application opened. Those records and the resource cache carry over from step to
 * step, so they are cleared before a check that depends on them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "club/account/authentication_data.h"
#include "club/screens/text_url_link.h"
#include "club/screens/toast_message_view.h"
#include "club/screens/toast_system.h"
#include "club/screens/url_link.h"
#include "club/ui/dynamic_layout_text.h"
#include "club/ui/safe_area_helper.h"
#include "club_scenes_fixture.h"
#include "club_ui_fixture.h"
#include "core/app_config.h"
#include "core/saved_data.h"
#include "engine/application.h"
#include "engine/native_bridge.h"
#include "engine/pointer/pointer_event_data.h"
#include "engine/prefab.h"
#include "engine/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "platform/in_app_browser_library.h"
#include "render/test_font.h"
#include "toast_template.h"

namespace {

using namespace Kestrova::Subscription::UI;
using Kestrova::Subscription::Account::AuthenticationData;

// ---- Toasts ------------------------------------------------------------------------------------

class ToastSystemTest : public ClubUiTest {
 protected:
  void SetUp() override {
    ClubUiTest::SetUp();
    WriteToastTemplate(game);
    // The cache is emptied after the write, so that the next load reads the template file just
    // written and not an earlier result.
    engine->resources().ClearCache();
  }
};

TEST_F(ToastSystemTest, AToastFitsItsTextSlidesBelowTheNotchFadesFromTwoSecondsAndIsGoneAtThree) {
  ToastSystem::Show("Saved!");
  ToastMessageView* view = ToastSystem::currentView.get();
  ASSERT_TRUE(view);
  EXPECT_EQ(view->object().parent(), &canvas->object()) << "under the first canvas";
  EXPECT_EQ(view->text->MessageText(), "Saved!");
  const engine::Vector2 size = view->RectTransform()->sizeDelta();
  EXPECT_EQ(size, view->text->GetPreferredSizeDelta() + engine::Vector2(50, 50));
  // A handle turns false once its object is destroyed, so it can still be asked after the toast is
  // gone, when the raw view pointer may no longer be used.
  engine::Handle<engine::Object> toast = view->objectHandle();

  Run(0.4f);
  // The toast hangs from the canvas's top edge, so y is negative downwards. Half the height is
  // added because the position is that of the box's middle: with a notch of 60 and a height of 100
  // it would be -(60 + 50) = -110.
  const float expectedY = -(SafeAreaHelper::GetTopNotchHeight() + size.y * 0.5f);
  EXPECT_NEAR(view->RectTransform()->anchoredPosition().y, expectedY, 0.01f);
  Run(1.6f);  // t = 2.0
  EXPECT_NEAR(view->background->color.a, 0.8f, 0.02f) << "the fade has not begun";
  Run(0.5f);  // t = 2.5
  // The fade runs from 2 s to 3 s and scales each alpha from its template value, so at 2.5 s the
  // background is at 0.8 × 0.5 = 0.4 and the text at 1 × 0.5 = 0.5.
  EXPECT_NEAR(view->background->color.a, 0.4f, 0.03f) << "half way";
  EXPECT_NEAR(view->text->GetColor().a, 0.5f, 0.03f);
  EXPECT_FLOAT_EQ(view->background->color.r, 0.1f) << "only the alpha fades";
  Run(0.45f);  // t = 2.95
  EXPECT_TRUE(toast);
  Run(0.1f);
  EXPECT_FALSE(toast) << "gone at 3 s";
}

TEST_F(ToastSystemTest, ANewToastReplacesTheShownOneAtOnceAndRunsItsFullTime) {
  ToastSystem::Show("first");
  engine::Handle<engine::Object> first = ToastSystem::currentView->objectHandle();
  Run(0.5f);
  ToastSystem::Show("second");
  EXPECT_FALSE(first) << "gone at once, without its fade";
  engine::Handle<engine::Object> second = ToastSystem::currentView->objectHandle();
  // This is 3.4 s after the first toast and 2.9 s after the second. Had the second inherited the
  // first one's timer, it would be gone by now.
  Run(2.9f);
  EXPECT_TRUE(second);
  Run(0.2f);
  EXPECT_FALSE(second);
}

TEST_F(ToastSystemTest, WithoutACanvasOrATemplateNoToastIsShownAndNothingEscapes) {
  engine::RemoveImmediate(&canvas->object());
  EXPECT_NO_THROW(ToastSystem::Show("nowhere"));
  EXPECT_FALSE(ToastSystem::currentView);

  engine::Object::Create("Canvas")->AddComponent<engine::Canvas>();
  std::filesystem::remove(game.path() / "game/resources/Popups/ToastMessagePrefab.prefab.json");
  // Without this, a template that was loaded earlier could still be served although its file is
  // deleted.
  engine->resources().ClearCache();
  EXPECT_NO_THROW(ToastSystem::Show("no template"));
  EXPECT_FALSE(ToastSystem::currentView);
}

// ---- Links -------------------------------------------------------------------------------------

class URLLinkTest : public WithClubScenes<ClubUiTest> {
 protected:
  void SetUp() override {
    WithClubScenes<ClubUiTest>::SetUp();
    Kestrova::SavedData::Init();
    WriteClubScenes();
    // The info must exist before a field is set through it, hence the emplace first.
    Kestrova::AppConfig::info.emplace();
    Kestrova::AppConfig::info->updated_readable = "2024-03-15 10:00:00";
    SetScreen(1280, 720);
  }
  void TearDown() override {
    // The library's threads are joined while the engine of the base fixture still stands. The
    // library may be absent, hence the check.
    if (auto library = Library()) library->JoinThreads();
    WithClubScenes<ClubUiTest>::TearDown();
  }
  std::shared_ptr<platform::InAppBrowserLibrary> Library() {
    // The result can be null, so callers test it before use.
    return engine->nativeBridge().FindClassAs<platform::InAppBrowserLibrary>(platform::InAppBrowserLibrary::kClassName);
  }
  std::vector<std::string> InApp() {
    // Gathers the first argument of each recorded openURL call, in call order, since the last
    // ClearCalls. Without a library the list is empty.
    std::vector<std::string> urls;
    if (auto library = Library())
      for (const auto& call : library->CallsTo("openURL")) urls.push_back(engine::NativeArg<std::string>(call.args, 0));
    return urls;
  }
  bool AnswerGate(const std::string& year) {
    // The gate's scene takes some frames to load, so this waits up to 60 of them and gives up with
    // false. The digits are then pressed one by one ('1' - '0' = 1), so the year must hold digits
    // alone. True means that the gate was there and got its answer, not that it accepted it.
    for (int i = 0; i < 60 && !engine->FindComponentOfType<Gate>(); ++i) StepFrame();
    Gate* gate = engine->FindComponentOfType<Gate>();
    if (!gate) return false;
    for (char c : year) gate->NumberButtonClicked(c - '0');
    for (int i = 0; i < 10; ++i) StepFrame();
    return true;
  }
};

TEST_F(URLLinkTest, TheGateStandsOnlyBeforeASignedOutUserAndSendsThePageToTheAppAtItsOwnAddress) {
  const std::string url = "https://club.kestrova.example/terms";
  const std::string google = "https://club.kestrova.example/terms-android";
  struct Case {
    bool gate, signedIn, inBrowser;
    bool gateShown;
    std::string inApp, system;
  };
  // The eight rows are the full set of combinations of the three switches. The gate appears just
  // for gate on and signed out; in those two rows openInBrowser makes no difference, and the page
  // is url instead of google_url, opened in the app.
  const Case cases[] = {
      {false, false, false, false, google, ""}, {false, false, true, false, "", google},
      {false, true, false, false, google, ""},  {false, true, true, false, "", google},
      {true, true, false, false, google, ""},   {true, true, true, false, "", google},
      {true, false, false, true, url, ""},      {true, false, true, true, url, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("gate ") + (c.gate ? "on" : "off") + (c.signedIn ? ", signed in" : ", signed out") +
                 (c.inBrowser ? ", in the browser" : ", in the app"));
    AuthenticationData::SetSignedIn(c.signedIn);
    auto* link = engine::Object::Create("link", &canvas->object())->AddComponent<URLLink>();
    link->url = url;
    link->google_url = google;
    link->parentalGateCheck = c.gate;
    link->openInBrowser = c.inBrowser;
    // Both records are emptied, so that the exact list comparisons below see this case's page
    // alone.
    if (auto library = Library()) library->ClearCalls();
    engine->application().openedURLs.clear();

    link->OnClickURLLink();
    // A gate scene needs frames to load; checking at once would find none even where one is on its
    // way.
    for (int i = 0; i < 10; ++i) StepFrame();
    EXPECT_EQ(Loaded(Scenes::PARENTAL_GATE_SCENE()), c.gateShown);
    if (c.gateShown) {
      EXPECT_TRUE(InApp().empty()) << "nothing opens before the gate";
      ASSERT_TRUE(AnswerGate("1990"));
    }
    // Whole lists are compared, so a page opened twice, or through both routes, fails as well.
    EXPECT_EQ(InApp(), c.inApp.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.inApp});
    EXPECT_EQ(engine->application().openedURLs,
              c.system.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.system});
    engine::RemoveImmediate(&link->object());
  }
}

TEST_F(URLLinkTest, AFailedGateOpensNothing) {
  auto* link = engine::Object::Create("link", &canvas->object())->AddComponent<URLLink>();
  link->url = "https://club.kestrova.example/privacy";
  link->parentalGateCheck = true;
  link->OnClickURLLink();
  // The year 2020 is turned down where 1990 passes above. AnswerGate still returns true, as the
  // gate did appear.
  ASSERT_TRUE(AnswerGate("2020"));
  EXPECT_TRUE(InApp().empty());
  EXPECT_TRUE(engine->application().openedURLs.empty());
}

TEST_F(URLLinkTest, ATextLinkRaisesOnlyTheEventOfTheLinkClicked) {
  // The anchors sit in the bottom left corner, so the box spans x 190 to 1090 (640 ± 450) and y
  // 320 to 400 (360 ± 40), which the scan below covers. The text has two links, but the component
  // has an entry for "terms" alone.
  game.Write("game/resources/TermsText.prefab.json",
             R"({"name": "terms", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
                  "anchoredPosition": [640, 360], "sizeDelta": [900, 80]},
                 {"type": "Text", "fontSize": 30,
                  "text": "Read <link=\"terms\">the terms</link> and <link=\"other\">the rest</link> today"},
                 {"type": "TextURLLink", "links": [{"id": "terms"}]}]})");
  engine->resources().ClearCache();
  auto prefab = engine->resources().Load<engine::Prefab>("TermsText");
  ASSERT_TRUE(prefab);
  engine::Handle<engine::Object> object = engine::Instantiate(*prefab, &canvas->object());
  auto* text = object->GetComponent<engine::Text>();
  // The font is set before LinkAt is asked, since hit testing depends on how the text is laid out.
  text->font = ShippedFont();
  auto* links = object->GetComponent<TextURLLink>();
  int clicked = 0;
  links->links[0].on_pointer_click_event.AddListener([&] { ++clicked; });

  // Points of the line: on the terms, on the other link, on plain text.
  engine::Vector2 onTerms, onOther, onPlain;
  bool foundTerms = false, foundOther = false, foundPlain = false;
  for (float y = 398; y > 322 && !(foundTerms && foundOther && foundPlain); y -= 4) {
    // The flags start afresh on each row, so the three points come from the same line of text. The
    // plain point must lie after the first "terms" point and before the first "other" one, which
    // puts it between the links.
    foundTerms = foundOther = foundPlain = false;
    for (float x = 192; x < 1090; x += 2) {
      const engine::Vector2 p(x, y);
      const std::string id = text->LinkAt(p);
      if (id == "terms" && !foundTerms) onTerms = p, foundTerms = true;
      if (id == "other" && !foundOther) onOther = p, foundOther = true;
      if (id.empty() && foundTerms && !foundOther && !foundPlain) onPlain = p, foundPlain = true;
    }
  }
  // If no row held all three, the points could be left from different rows, so the test stops
  // here.
  ASSERT_TRUE(foundTerms && foundOther && foundPlain);
  const auto click = [&](const engine::Vector2& at) {
    engine::PointerEventData event;
    event.position = at;
    links->OnPointerClick(event);
  };
  click(onPlain);
  click(onOther);
  EXPECT_EQ(clicked, 0) << "plain text and a link without an entry do nothing";
  // This click comes last to show that the listener works, and so that the zero above was not due
  // to a dead listener.
  click(onTerms);
  EXPECT_EQ(clicked, 1);
}

}  // namespace
