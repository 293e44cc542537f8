/*
 * Answers questions about the running process and its host from environment variables and the
 * Linux /proc files, and translates platforms and languages to and from text. The constructor
 * takes the data folder and the language from the environment once, while memory figures are read
 * afresh on each call unless a test value is set. A missing variable or an unreadable /proc file
 * leads to a fallback value. Deep links and opened URLs are stored first and then handed to the
 * callbacks.
 */
#include "engine/application.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>

namespace engine {

namespace {

// One row of the lookup table. Codes must be lower case, because SystemLanguageFromLocale lowers
// its text before comparing. Several codes may share a language, as "he" and "iw" do.
struct LanguageCode {
  const char* code;
  SystemLanguage language;
};

// ISO 639 codes (some with their older or regional forms) of the languages we know.
constexpr LanguageCode kLanguageCodes[] = {
    {"af", SystemLanguage::Afrikaans},   {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},      {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},   {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},       {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},       {"en", SystemLanguage::English},
    {"et", SystemLanguage::Estonian},    {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},     {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},      {"el", SystemLanguage::Greek},
    {"he", SystemLanguage::Hebrew},      {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},   {"is", SystemLanguage::Icelandic},
    {"id", SystemLanguage::Indonesian},  {"in", SystemLanguage::Indonesian},
    {"it", SystemLanguage::Italian},     {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},      {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian},  {"no", SystemLanguage::Norwegian},
    {"nb", SystemLanguage::Norwegian},   {"nn", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},      {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},    {"ru", SystemLanguage::Russian},
    {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian},
    {"bs", SystemLanguage::SerboCroatian}, {"sh", SystemLanguage::SerboCroatian},
    {"sk", SystemLanguage::Slovak},      {"sl", SystemLanguage::Slovenian},
    {"es", SystemLanguage::Spanish},     {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},        {"tr", SystemLanguage::Turkish},
    {"uk", SystemLanguage::Ukrainian},   {"vi", SystemLanguage::Vietnamese},
    {"hi", SystemLanguage::Hindi},
};

std::string Lower(std::string s) {
  // The parameter is unsigned char because std::tolower is undefined for negative values, which a
  // plain char can hold for bytes above 127.
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// Builds the path as text and creates no folder. With XDG_DATA_HOME unset, HOME "/home/u" and the
// default names, the result is "/home/u/.local/share/DefaultCompany/Game".
std::string DefaultPersistentDataPath(const std::string& company, const std::string& product) {
  std::filesystem::path base;
  // A variable that is set but empty counts as unset; otherwise the path would become relative to
  // the working directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::filesystem::path(home) / ".local" / "share";
  } else {
    // With neither variable usable, the system's temporary folder serves as the base, so files
    // there may not outlast a reboot.
    base = std::filesystem::temp_directory_path();
  }
  return (base / company / product).string();
}

// Field `index` (0-based) of /proc/self/statm, in bytes.
std::int64_t StatmBytes(int index) {
  std::ifstream in("/proc/self/statm");
  std::int64_t pages = 0;
  // Each pass overwrites `pages`, so after index + 1 reads it holds the wanted field: index 1
  // reads two numbers and keeps the second. A missing file or a short line gives 0.
  for (int i = 0; i <= index; ++i) {
    if (!(in >> pages)) return 0;
  }
  // The counts in statm are pages, not bytes. sysconf returns -1 on failure, in which case 4096 is
  // used; 250 pages of that size make 1,024,000 bytes.
  long pageSize = ::sysconf(_SC_PAGESIZE);
  return pages * (pageSize > 0 ? pageSize : 4096);
}

// MemTotal of /proc/meminfo in megabytes (0 when unavailable).
int MemTotalMegabytes() {
  std::ifstream in("/proc/meminfo");
  std::string label;
  std::int64_t kilobytes = 0;
  std::string unit;
  // Reads label, number and unit together, as in "MemTotal: 16384000 kB", which gives 16000 after
  // the whole-number division by 1024.
  while (in >> label >> kilobytes >> unit) {
    if (label == "MemTotal:") return static_cast<int>(kilobytes / 1024);
  }
  return 0;
}

}  // namespace

// The switch has no default, so a compiler can warn when a new enumerator lacks a case. The return
// after it covers a number cast to the enum that matches no enumerator.
const char* RuntimePlatformName(RuntimePlatform platform) {
  switch (platform) {
    case RuntimePlatform::Android: return "Android";
    case RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
    case RuntimePlatform::WindowsEditor: return "WindowsEditor";
    case RuntimePlatform::OSXEditor: return "OSXEditor";
    case RuntimePlatform::LinuxEditor: return "LinuxEditor";
    case RuntimePlatform::WindowsPlayer: return "WindowsPlayer";
    case RuntimePlatform::LinuxPlayer: return "LinuxPlayer";
    case RuntimePlatform::OSXPlayer: return "OSXPlayer";
    case RuntimePlatform::WebGL: return "WebGL";
  }
  return "Android";
}

// Follows the same pattern as RuntimePlatformName: a new language needs a case here, and a number
// outside the enum reads as "Unknown".
const char* SystemLanguageName(SystemLanguage language) {
  switch (language) {
    case SystemLanguage::Afrikaans: return "Afrikaans";
    case SystemLanguage::Arabic: return "Arabic";
    case SystemLanguage::Basque: return "Basque";
    case SystemLanguage::Belarusian: return "Belarusian";
    case SystemLanguage::Bulgarian: return "Bulgarian";
    case SystemLanguage::Catalan: return "Catalan";
    case SystemLanguage::Chinese: return "Chinese";
    case SystemLanguage::Czech: return "Czech";
    case SystemLanguage::Danish: return "Danish";
    case SystemLanguage::Dutch: return "Dutch";
    case SystemLanguage::English: return "English";
    case SystemLanguage::Estonian: return "Estonian";
    case SystemLanguage::Faroese: return "Faroese";
    case SystemLanguage::Finnish: return "Finnish";
    case SystemLanguage::French: return "French";
    case SystemLanguage::German: return "German";
    case SystemLanguage::Greek: return "Greek";
    case SystemLanguage::Hebrew: return "Hebrew";
    case SystemLanguage::Hungarian: return "Hungarian";
    case SystemLanguage::Icelandic: return "Icelandic";
    case SystemLanguage::Indonesian: return "Indonesian";
    case SystemLanguage::Italian: return "Italian";
    case SystemLanguage::Japanese: return "Japanese";
    case SystemLanguage::Korean: return "Korean";
    case SystemLanguage::Latvian: return "Latvian";
    case SystemLanguage::Lithuanian: return "Lithuanian";
    case SystemLanguage::Norwegian: return "Norwegian";
    case SystemLanguage::Polish: return "Polish";
    case SystemLanguage::Portuguese: return "Portuguese";
    case SystemLanguage::Romanian: return "Romanian";
    case SystemLanguage::Russian: return "Russian";
    case SystemLanguage::SerboCroatian: return "SerboCroatian";
    case SystemLanguage::Slovak: return "Slovak";
    case SystemLanguage::Slovenian: return "Slovenian";
    case SystemLanguage::Spanish: return "Spanish";
    case SystemLanguage::Swedish: return "Swedish";
    case SystemLanguage::Thai: return "Thai";
    case SystemLanguage::Turkish: return "Turkish";
    case SystemLanguage::Ukrainian: return "Ukrainian";
    case SystemLanguage::Vietnamese: return "Vietnamese";
    case SystemLanguage::ChineseSimplified: return "ChineseSimplified";
    case SystemLanguage::ChineseTraditional: return "ChineseTraditional";
    case SystemLanguage::Unknown: return "Unknown";
    case SystemLanguage::Hindi: return "Hindi";
  }
  return "Unknown";
}

SystemLanguage SystemLanguageFromLocale(const std::string& locale) {
  // "ll_CC.codeset@modifier": the language, then an optional region.
  std::string text = Lower(locale.substr(0, locale.find_first_of(".@")));
  // Tested before the table, where "c" and "posix" have no row and would end as Unknown.
  if (text.empty() || text == "c" || text == "posix") return SystemLanguage::English;
  // Both separators are accepted, so "pt_BR" and "pt-BR" split alike into "pt" and "br".
  std::size_t cut = text.find_first_of("_-");
  std::string language = text.substr(0, cut);
  // The test for npos is needed: npos + 1 wraps to 0, and a bare "zh" would get "zh" as its
  // region.
  std::string region = cut == std::string::npos ? "" : text.substr(cut + 1);

  // Chinese is kept out of the table because its region or script picks the enumerator:
  // "zh_TW.UTF-8" gives ChineseTraditional, "zh_CN" ChineseSimplified, and "zh" alone plain
  // Chinese.
  if (language == "zh") {
    if (region == "tw" || region == "hk" || region == "mo" || region == "hant")
      return SystemLanguage::ChineseTraditional;
    if (region == "cn" || region == "sg" || region == "hans") return SystemLanguage::ChineseSimplified;
    return SystemLanguage::Chinese;
  }
  // Matches the language part exactly and ignores the region, so "de_AT" and "de_DE" both give
  // German.
  for (const LanguageCode& entry : kLanguageCodes) {
    if (language == entry.code) return entry.language;
  }
  return SystemLanguage::Unknown;
}

Application::Application() {
  // The default member values are already in place when this body runs, so the path is built from
  // the default company and product names.
  persistentDataPath = DefaultPersistentDataPath(companyName, productName);
  const char* lang = std::getenv("LANG");
  // getenv returns null for an unset variable, and a std::string must not be built from null. The
  // empty text used instead gives English.
  systemLanguage = SystemLanguageFromLocale(lang ? lang : "");
}

// Compares against the current value of `platform`, so a host that changes that field changes this
// answer too. The default, Android, gives false.
bool Application::isEditor() const {
  return platform == RuntimePlatform::WindowsEditor || platform == RuntimePlatform::OSXEditor ||
         platform == RuntimePlatform::LinuxEditor;
}

int Application::AddDeepLinkListener(DeepLinkListener listener) { return deepLinkListeners_.Add(std::move(listener)); }

void Application::RemoveDeepLinkListener(int id) { deepLinkListeners_.Remove(id); }

void Application::ActivateDeepLink(const std::string& url) {
  // Stored before the listeners run, so one that reads absoluteURL sees the new link. The value
  // stays after the call, for code that starts listening later.
  absoluteURL = url;
  deepLinkListeners_.Raise(url);
}

std::int64_t Application::usedHeapSize() const {
  // The test asks whether an override is present, not whether it is nonzero, so a test value of 0
  // is honoured. The same holds for the other three memory figures.
  return usedHeapOverride_ ? *usedHeapOverride_ : StatmBytes(5);  // data + stack
}

std::int64_t Application::totalAllocatedMemory() const {
  return allocatedOverride_ ? *allocatedOverride_ : StatmBytes(1);  // resident
}

std::int64_t Application::totalReservedMemory() const {
  return reservedOverride_ ? *reservedOverride_ : StatmBytes(0);  // whole address space
}

int Application::systemMemorySize() const {
  // Unlike the three figures above, this one is in megabytes, and so is its override.
  return systemMemoryOverride_ ? *systemMemoryOverride_ : MemTotalMegabytes();
}

void Application::OpenURL(const std::string& url) {
  // Recorded before the host's callback runs, so the callback finds the URL already at the end of
  // openedURLs. The list keeps repeats and is not trimmed here.
  openedURLs.push_back(url);
  // Calling an empty std::function throws std::bad_function_call, hence the test.
  if (urlOpener) urlOpener(url);
}

}  // namespace engine
