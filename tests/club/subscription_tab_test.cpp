/*
 * Checks the two pieces of the subscription tab in the developer console: rows that show and flip
 * a stored switch, and a header that names the authentication provider. A row reads SavedData when
 * it wakes and writes it when its button is clicked, under the key "subscription_" plus its switch
 * name. The header polls Authentication frame by frame while the console is open. Saved values and
 * the provider are global, so the tests set them before the row or frame that reads them.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "club/account/authentication.h"
#include "club/config/subscription_tab_button_script.h"
#include "club/config/subscription_tab_text_update.h"
#include "core/saved_data.h"
#include "devtools/console_fixture.h"
#include "engine/math/color.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace {

using Kestrova::SavedData;
using Kestrova::Subscription::Account::Authentication;
using Kestrova::Subscription::Config::SubscriptionTabButtonScript;
using Kestrova::Subscription::Config::SubscriptionTabTextUpdate;

// Exact comparison is enough because the colours are assigned from constants and not computed.
bool SameColor(const engine::Color& a, const engine::Color& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// The shipped console with rows and a header built here, their fields set before they wake.
class SubscriptionTabTest : public ConsoleFixture {
 protected:
  // Builds a row by hand in place of a prefab. The object stays inactive until its fields are
  // filled, because the row reads its label, key and widgets as it wakes.
  SubscriptionTabButtonScript* Row(const std::string& label, const std::string& switchName) {
    auto object = engine::Object::Create("Row " + switchName);
    object->SetActive(false);
    auto* row = object->AddComponent<SubscriptionTabButtonScript>();
    row->setting_name = label;
    row->settings_value = switchName;
    row->textTitle =
        engine::Object::Create("Title", object.get())->AddComponent<engine::Text>()->HandleAs<engine::Text>();
    auto button = engine::Object::Create("Button", object.get());
    row->btn = button->AddComponent<engine::Button>()->HandleAs<engine::Button>();
    row->img = button->AddComponent<engine::Image>()->HandleAs<engine::Image>();
    row->textButton =
        engine::Object::Create("Label", button.get())->AddComponent<engine::Text>()->HandleAs<engine::Text>();
    // Wakes the row, so the stored switch has to be in SavedData before Row is called.
    object->SetActive(true);
    return row;
  }
  // Returns the text widget, not the header component, since the tests only look at what is shown.
  // It is built inactive for the same reason as a row.
  engine::Text* Header() {
    auto object = engine::Object::Create("Header");
    object->SetActive(false);
    auto* header = object->AddComponent<SubscriptionTabTextUpdate>();
    auto* text = engine::Object::Create("Text", object.get())->AddComponent<engine::Text>();
    header->textTitle = text->HandleAs<engine::Text>();
    object->SetActive(true);
    return text;
  }
};

TEST_F(SubscriptionTabTest, ARowShowsItsStoredSwitchAndFlipsItOnClick) {
  struct Case {
    const char* name;
    std::optional<int> stored;
    bool on;
  };
  const std::string key = "subscription_video_ads";
  // Only a stored 1 means on; a missing key, 0 and 2 all show as disabled.
  for (const Case& c :
       {Case{"absent", std::nullopt, false}, Case{"0", 0, false}, Case{"2", 2, false}, Case{"1", 1, true}}) {
    SCOPED_TRACE(c.name);
    SavedData::DeleteKey(key);
    if (c.stored) SavedData::SetInt(key, *c.stored);
    SubscriptionTabButtonScript* row = Row("Video ads", "video_ads");
    EXPECT_EQ(row->textTitle->text, "Video ads");
    EXPECT_EQ(row->isEnabled, c.on);
    EXPECT_EQ(row->textButton->text, c.on ? "Enabled" : "Disabled");
    EXPECT_TRUE(SameColor(row->img->color, c.on ? engine::Color::Green() : engine::Color::Red()));
    // A row only writes when clicked.
    if (c.stored)
      EXPECT_EQ(SavedData::GetInt(key, -1), *c.stored);
    else
      EXPECT_FALSE(SavedData::HasKey(key));
    // Two clicks lead to the opposite state and back. What is written is 1 or 0, so a row that
    // began with 2 ends with 0 and does not get its old number back.
    for (bool expected : {!c.on, c.on}) {
      row->btn->onClick.Invoke();
      EXPECT_EQ(SavedData::GetInt(key, -1), expected ? 1 : 0);
      EXPECT_EQ(row->textButton->text, expected ? "Enabled" : "Disabled");
      EXPECT_TRUE(SameColor(row->img->color, expected ? engine::Color::Green() : engine::Color::Red()));
    }
  }
}

TEST_F(SubscriptionTabTest, RowsKeepToTheirOwnSwitch) {
  // Only one of the two switches is stored, so a row reading the other's key would show the wrong
  // state at once.
  SavedData::SetInt("subscription_override", 1);
  SubscriptionTabButtonScript* master = Row("Override", "override");
  SubscriptionTabButtonScript* panel = Row("Panel ads", "panel_ads");
  EXPECT_TRUE(master->isEnabled);
  EXPECT_FALSE(panel->isEnabled);
  panel->btn->onClick.Invoke();
  EXPECT_EQ(SavedData::GetInt("subscription_panel_ads", -1), 1);
  // The click on the other row must leave this value and the first row's label alone.
  EXPECT_EQ(SavedData::GetInt("subscription_override", -1), 1);
  EXPECT_EQ(master->textButton->text, "Enabled");
}

TEST_F(SubscriptionTabTest, TheHeaderNamesTheProviderOnlyWhileTheConsoleIsOpen) {
  Start();
  engine::Text* header = Header();
  // A marker text: if it survives the frame, the closed console kept the header from writing.
  header->SetText("untouched");
  Authentication::authentication_provider = Authentication::AUTHENTICATED_WITH_GOOGLE;
  GameFrame();
  EXPECT_EQ(header->text, "untouched");

  Unlock();
  ASSERT_TRUE(Dc().console_active());
  struct Case {
    int provider;
    const char* text;
  };
  // Values 0, 1 and 2 have names; anything else, negative numbers included, reads as Error. The
  // case with -1 comes last and leaves the text that the end of the test relies on.
  for (const Case& c : {Case{0, "Authentication provider: None"}, Case{1, "Authentication provider: Google"},
                        Case{2, "Authentication provider: Apple"}, Case{5, "Authentication provider: Error"},
                        Case{8, "Authentication provider: Error"}, Case{-1, "Authentication provider: Error"}}) {
    SCOPED_TRACE(c.provider);
    Authentication::authentication_provider = c.provider;
    GameFrame();
    EXPECT_EQ(header->text, std::string(c.text));
  }

  // The provider changes to Apple after the console closes, so the header still showing Error
  // proves that it stopped updating and kept its last text.
  Dc().Close();
  Authentication::authentication_provider = Authentication::AUTHENTICATED_WITH_APPLE;
  GameFrame();
  EXPECT_EQ(header->text, "Authentication provider: Error");
}

}  // namespace
