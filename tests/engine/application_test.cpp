/*
 * Checks the application object's language, platform, deep link, quit and memory state, and the
 * screen's safe area. Most tests build their own object and need no running engine. The language
 * is read from the LANG environment variable at construction, so the test that changes this
 * process-wide value also puts it back.
 */
#include "engine/application.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/screen.h"

namespace engine {
namespace {

// Empty, "C" and "POSIX" locales count as English. The country part matters for Chinese, where
// "zh" alone gives the general value. Encoding and "@" suffixes are ignored, and "FR_fr" shows
// that letter case is too. The three-letter "tlh" must give Unknown and not match on its first two
// letters.
TEST(ApplicationTest, LanguageComesFromTheLocale) {
  struct Case {
    const char* locale;
    SystemLanguage language;
  } cases[] = {
      {"", SystemLanguage::English},          {"C", SystemLanguage::English},
      {"POSIX", SystemLanguage::English},     {"en_US.UTF-8", SystemLanguage::English},
      {"de_DE.UTF-8", SystemLanguage::German}, {"pt_BR", SystemLanguage::Portuguese},
      {"nb_NO.UTF-8", SystemLanguage::Norwegian}, {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
      {"zh_TW", SystemLanguage::ChineseTraditional}, {"zh", SystemLanguage::Chinese},
      {"sr_RS@latin", SystemLanguage::SerboCroatian}, {"hi_IN", SystemLanguage::Hindi},
      {"FR_fr", SystemLanguage::French},      {"tlh_KL", SystemLanguage::Unknown},
  };
  // The locale is streamed into the failure message, since the line number is the same for all
  // cases.
  for (const Case& c : cases) {
    EXPECT_EQ(SystemLanguageFromLocale(c.locale), c.language) << c.locale;
  }
}

// Pins the numeric values, so inserting or reordering enumerators fails here before it can change
// numbers that other code or data relies on.
TEST(ApplicationTest, LanguageNumbersAndNamesAreStable) {
  EXPECT_EQ(static_cast<int>(SystemLanguage::Afrikaans), 0);
  EXPECT_EQ(static_cast<int>(SystemLanguage::English), 10);
  EXPECT_EQ(static_cast<int>(SystemLanguage::Vietnamese), 39);
  EXPECT_EQ(static_cast<int>(SystemLanguage::ChineseSimplified), 40);
  EXPECT_EQ(static_cast<int>(SystemLanguage::Unknown), 42);
  EXPECT_STREQ(SystemLanguageName(SystemLanguage::SerboCroatian), "SerboCroatian");
  EXPECT_STREQ(SystemLanguageName(SystemLanguage::ChineseTraditional), "ChineseTraditional");
  EXPECT_STREQ(RuntimePlatformName(RuntimePlatform::Android), "Android");
}

TEST(ApplicationTest, ConstructionReadsLang) {
  const char* old = std::getenv("LANG");
  // The text is copied because setenv may invalidate the pointer from getenv. Afterwards the
  // pointer serves just to tell whether the variable was set.
  std::string saved = old ? old : "";
  ::setenv("LANG", "it_IT.UTF-8", 1);
  EXPECT_EQ(Application().systemLanguage, SystemLanguage::Italian);
  ::unsetenv("LANG");
  EXPECT_EQ(Application().systemLanguage, SystemLanguage::English);
  // A variable that was unset at the start stays unset, as unsetenv has already removed it.
  if (old) ::setenv("LANG", saved.c_str(), 1);
}

TEST(ApplicationTest, EditorPlatforms) {
  Application app;
  EXPECT_EQ(app.platform, RuntimePlatform::Android);
  EXPECT_FALSE(app.isEditor());
  for (auto p : {RuntimePlatform::WindowsEditor, RuntimePlatform::OSXEditor, RuntimePlatform::LinuxEditor}) {
    app.platform = p;
    EXPECT_TRUE(app.isEditor());
  }
  app.platform = RuntimePlatform::LinuxPlayer;
  EXPECT_FALSE(app.isEditor());
}

TEST(ApplicationTest, DeepLinkSetsTheUrlAndReachesListeners) {
  Application app;
  std::vector<std::string> seen;
  int first = app.AddDeepLinkListener([&](const std::string& url) {
    // Recording absoluteURL inside the callback proves that it is updated before listeners run.
    seen.push_back("1:" + url + ":" + app.absoluteURL);
  });
  // Declared before the callback and captured by reference, so the callback sees the id that
  // AddDeepLinkListener returns later.
  int second = 0;
  second = app.AddDeepLinkListener([&](const std::string& url) {
    seen.push_back("2:" + url);
    app.RemoveDeepLinkListener(second);  // a listener may leave while called
  });
  app.ActivateDeepLink("game://open?a=1");
  app.RemoveDeepLinkListener(first);
  // Both listeners are gone by now, so nothing is recorded, yet the URL must still change.
  app.ActivateDeepLink("game://again");
  EXPECT_EQ(seen, (std::vector<std::string>{"1:game://open?a=1:game://open?a=1", "2:game://open?a=1"}));
  EXPECT_EQ(app.absoluteURL, "game://again");
}

TEST(ApplicationTest, QuitAndMemoryFigures) {
  Application app;
  EXPECT_FALSE(app.quitRequested());
  app.Quit();
  EXPECT_TRUE(app.quitRequested());

  EXPECT_GT(app.totalAllocatedMemory(), 0);
  EXPECT_GE(app.totalReservedMemory(), app.totalAllocatedMemory());
  EXPECT_GT(app.usedHeapSize(), 0);
  // A set figure replaces the measured one until std::nullopt brings the measurement back.
  app.SetUsedHeapSizeForTest(1234);
  app.SetTotalReservedMemoryForTest(99);
  EXPECT_EQ(app.usedHeapSize(), 1234);
  EXPECT_EQ(app.totalReservedMemory(), 99);
  app.SetUsedHeapSizeForTest(std::nullopt);
  EXPECT_NE(app.usedHeapSize(), 1234);
}

TEST(ScreenTest, SafeAreaFollowsTheScreenUntilSet) {
  Screen screen;
  EXPECT_EQ(screen.safeArea(), (ScreenRect{0, 0, 1024, 768}));
  screen.width = 2400;
  screen.height = 1080;
  EXPECT_EQ(screen.safeWidth(), 2400);
  // The arguments are x, y, width and height: 80 + 2320 reaches the right edge of the 2400-wide
  // screen. Once set, the area no longer follows the width.
  screen.SetSafeArea(80, 0, 2320, 1080);
  screen.width = 3000;
  EXPECT_EQ(screen.safeX(), 80);
  EXPECT_EQ(screen.safeWidth(), 2320);
  // After the reset the area is derived from the current size, so the width of 3000 set meanwhile
  // shows up.
  screen.ResetSafeArea();
  EXPECT_EQ(screen.safeArea(), (ScreenRect{0, 0, 3000, 1080}));
}

}  // namespace
}  // namespace engine
