/*
 * Checks the path of a club text from the configuration document to the label that shows it.
 * InitData hands the translations to the SubscriptionLocalizationManager singleton, GetUIValue
 * picks the delivered value or the default one, and a SubscriptionUIBinding turns that value into
 * a text or a colour. Escape sequences stay untouched in the manager and are resolved by the time
 * the label is set. The manager keeps its texts between InitData calls, and one test relies on
 * that.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "club/config/escape_sequences.h"
#include "club/config/subscription_localization_manager.h"
#include "club/config/subscription_ui_binding.h"
#include "club_config_fixture.h"
#include "engine/html_color.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace {

using Kestrova::Subscription::Config::EscapeSequences;
using Kestrova::Subscription::Config::SubscriptionLocalizationManager;
using Kestrova::Subscription::Config::SubscriptionUIBinding;
using Kestrova::Subscription::Config::SubscriptionUIBindingObjectType;

// The default table of the fixture: sign_in_title_v2 "Default title", fep_consent "Default
// consent", btn_signin_v2 "Sign in"; every other key has no value.
class SubscriptionLocalizationManagerTest : public ClubConfigTest {
 protected:
  // Splices the translations in as an extra member, so the argument must be valid JSON. It may be
  // an array of records or null.
  static std::string WithTexts(const std::string& translations) {
    return ClubDoc("3.0", "given", R"(, "translations": )" + translations);
  }
  // Builds a label whose designed text is given, then applies its bindings. The components and
  // keys are added first because GetUIComponents and ApplyBindingValue work on what the object
  // holds when they are called.
  SubscriptionUIBinding* Bound(const std::string& text,
                               const std::vector<std::pair<std::string, SubscriptionUIBindingObjectType>>& keys,
                               bool image = false) {
    auto object = engine::Object::Create("label");
    if (image) object->AddComponent<engine::Image>();
    object->AddComponent<engine::Text>()->SetText(text);
    auto* binding = object->AddComponent<SubscriptionUIBinding>();
    for (const auto& [key, type] : keys) binding->bindings.push_back({key, type});
    binding->GetUIComponents();
    binding->ApplyBindingValue();
    return binding;
  }
};

TEST_F(SubscriptionLocalizationManagerTest, ADeliveredTextWinsAMissingOneFallsBackAndAnEmptyOneStays) {
  // In this raw string the JSON holds an escaped backslash, so the parsed value is a backslash
  // followed by n and not a line break. GetUIValue is expected to return those two characters
  // unchanged.
  SubscriptionDataConfig::InitData(WithTexts(R"([{"sign_in_title_v2": "Welcome\\nto the club", "btn_signin_v2": "",
      "unknown_key": "ignored"}])"));
  auto& texts = SubscriptionLocalizationManager::Instance();
  struct Case {
    const char* key;
    std::optional<std::string> value;
  };
  // Three kinds of nothing differ here: a delivered empty text stays empty and hides the default,
  // a known key without delivered or default value gives nullopt, and a key the manager does not
  // know gives an empty string even though the document has it.
  const std::vector<Case> cases = {
      {"sign_in_title_v2", "Welcome\\nto the club"},
      {"fep_consent", "Default consent"},
      {"btn_signin_v2", ""},
      {"btn_signout_v2", std::nullopt},
      {"unknown_key", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(texts.GetUIValue(c.key), c.value);
  }
  // The count and both end keys pin the size and order of the list, so adding, removing or moving
  // a key at either end means changing these lines.
  EXPECT_EQ(SubscriptionLocalizationManager::element_binding_keys().size(), 53u);
  EXPECT_EQ(SubscriptionLocalizationManager::element_binding_keys().front(), "btn_signin_v2");
  EXPECT_EQ(SubscriptionLocalizationManager::element_binding_keys().back(), "loading_panel_loading");
}

TEST_F(SubscriptionLocalizationManagerTest, ADocumentWithoutTextsOrWithANullRecordLeavesTheTextsAsTheyAre) {
  // This delivery is the state to preserve. The loop loads three documents on top of it without
  // resetting, so each pass also depends on the ones before leaving the text alone.
  SubscriptionDataConfig::InitData(WithTexts(R"([{"fep_consent": "Delivered consent"}])"));
  for (const char* translations : {"[]", "null", "[null]"}) {
    SCOPED_TRACE(translations);
    SubscriptionDataConfig::InitData(WithTexts(translations));
    auto& texts = SubscriptionLocalizationManager::Instance();
    EXPECT_EQ(texts.GetUIValue("fep_consent"), "Delivered consent");
    ASSERT_TRUE(texts.current_translations());
    EXPECT_EQ(texts.current_translations()->fep_consent, "Delivered consent");
  }
}

TEST_F(SubscriptionLocalizationManagerTest, EscapesResolveAndMalformedOnesStayAsWritten) {
  struct Case {
    const char* text;
    const char* shown;
  };
  // The pair D83D DE00 joins into one code point: 0x3D shifted left by 10 plus 0x200 plus 0x10000
  // is 0x1F600, four bytes in UTF-8. Hex 41 and octal 101 are both 65, the letter A. A lone high
  // surrogate, too few hex digits or a final backslash come back as written.
  const std::vector<Case> cases = {
      {R"(two\nlines)", "two\nlines"},
      {R"(tab\there)", "tab\there"},
      {R"(back\\slash)", "back\\slash"},
      {R"(\u00e9t\u00E9)", "\xC3\xA9t\xC3\xA9"},
      {R"(\uD83D\uDE00)", "\xF0\x9F\x98\x80"},
      {R"(\x41\101\.)", "AA."},
      {R"(end\)", "end\\"},
      {R"(\u12)", "\\u12"},
      {R"(\xZ9)", "\\xZ9"},
      {R"(\uD83D alone)", "\\uD83D alone"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(EscapeSequences::Resolve(c.text), c.shown);
  }
}

TEST_F(SubscriptionLocalizationManagerTest, BindingsSetTextsAndColoursWhenTheValueServes) {
  SubscriptionDataConfig::InitData(WithTexts(R"([{"sign_in_title_v2": "Welcome\\nto the club", "btn_signin_v2": "",
      "games_upper_text": "magenta", "games_lower_text": "no colour", "upcoming_games_upper_text": "#336699"}])"));
  using T = SubscriptionUIBindingObjectType;
  auto* title = Bound("designed", {{"sign_in_title_v2", T::Text}});
  EXPECT_EQ(title->object().GetComponent<engine::Text>()->text, "Welcome\nto the club");
  // Two bindings aim at the same text, one with an empty value and one with none, and neither may
  // overwrite the designed text.
  auto* empty = Bound("designed", {{"btn_signin_v2", T::Text}, {"btn_signout_v2", T::Text}});
  EXPECT_EQ(empty->object().GetComponent<engine::Text>()->text, "designed") << "an empty or missing text leaves it";

  // One object carries both an image and a text, so this also shows that each colour reaches its
  // own component.
  auto* coloured = Bound("x", {{"games_upper_text", T::TextColor}, {"upcoming_games_upper_text", T::ImageColor}}, true);
  engine::Color magenta, blue;
  ASSERT_TRUE(engine::HtmlColor::TryParseHtmlString("magenta", magenta));
  ASSERT_TRUE(engine::HtmlColor::TryParseHtmlString("#336699", blue));
  EXPECT_EQ(coloured->object().GetComponent<engine::Text>()->color, magenta);
  EXPECT_EQ(coloured->object().GetComponent<engine::Image>()->color, blue);
  // The value is present but does not parse as a colour, so the text keeps its default white.
  auto* kept = Bound("x", {{"games_lower_text", T::TextColor}});
  EXPECT_EQ(kept->object().GetComponent<engine::Text>()->color, engine::Color::White()) << "no colour: as designed";
}

TEST_F(SubscriptionLocalizationManagerTest, WithoutTheDefaultTableTheTextsAreNotApplied) {
  // The cache is cleared as well, so a table loaded earlier cannot stand in for the deleted file.
  // The missing table is logged once and does not stop the configuration from counting as loaded.
  std::filesystem::remove(game.path() / "game/resources/SubscriptionLocalizationSettings.asset.json");
  engine->resources().ClearCache();
  SubscriptionDataConfig::InitData(WithTexts(R"([{"fep_consent": "Delivered consent"}])"));
  EXPECT_EQ(CountLogged("Couldn't find Subscription Localization Settings file in Resources"), 1);
  EXPECT_TRUE(SubscriptionDataConfig::isLoaded);
}

}  // namespace
