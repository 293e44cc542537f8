#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/callback_list.h"

namespace engine {

enum class RuntimePlatform {
  Android,
  IPhonePlayer,
  WindowsEditor,
  OSXEditor,
  LinuxEditor,
  WindowsPlayer,
  LinuxPlayer,
  OSXPlayer,
  WebGL,
};

// The enumerator's name ("Android", "LinuxEditor", ...).
const char* RuntimePlatformName(RuntimePlatform platform);

// Device languages. The numbers are fixed: code elsewhere maps languages by their number.
enum class SystemLanguage {
  Afrikaans = 0,
  Arabic = 1,
  Basque = 2,
  Belarusian = 3,
  Bulgarian = 4,
  Catalan = 5,
  Chinese = 6,
  Czech = 7,
  Danish = 8,
  Dutch = 9,
  English = 10,
  Estonian = 11,
  Faroese = 12,
  Finnish = 13,
  French = 14,
  German = 15,
  Greek = 16,
  Hebrew = 17,
  Hungarian = 18,
  Icelandic = 19,
  Indonesian = 20,
  Italian = 21,
  Japanese = 22,
  Korean = 23,
  Latvian = 24,
  Lithuanian = 25,
  Norwegian = 26,
  Polish = 27,
  Portuguese = 28,
  Romanian = 29,
  Russian = 30,
  SerboCroatian = 31,
  Slovak = 32,
  Slovenian = 33,
  Spanish = 34,
  Swedish = 35,
  Thai = 36,
  Turkish = 37,
  Ukrainian = 38,
  Vietnamese = 39,
  ChineseSimplified = 40,
  ChineseTraditional = 41,
  Unknown = 42,
  Hindi = 43,
};

// The enumerator's name ("English", "ChineseSimplified", ...).
const char* SystemLanguageName(SystemLanguage language);

// The language of a POSIX locale text such as "de_DE.UTF-8", "pt_BR" or "zh_TW". An empty text,
// "C" and "POSIX" give English; a language without an enumerator gives Unknown.
SystemLanguage SystemLanguageFromLocale(const std::string& locale);

enum class NetworkReachability {
  NotReachable,
  ReachableViaCarrierDataNetwork,
  ReachableViaLocalAreaNetwork,
};

// Facts about the running application. Every field can be set by the host or by a test; the
// defaults describe a desktop run standing in for the Android application. Main thread only.
class Application {
 public:
  using DeepLinkListener = std::function<void(const std::string& url)>;

  // Reads LANG for the system language and HOME / XDG_DATA_HOME for the persistent data folder.
  Application();

  // Folders. persistentDataPath defaults to "<XDG_DATA_HOME or ~/.local/share>/<companyName>/
  // <productName>"; it is computed once at construction and does not follow later name changes.
  std::string persistentDataPath;
  std::string streamingAssetsPath = "game/streaming_assets";
  std::string dataPath = "game";

  RuntimePlatform platform = RuntimePlatform::Android;
  bool isEditor() const;

  std::string version = "1.0.0";
  std::string identifier = "com.DefaultCompany.Game";
  std::string productName = "Game";
  std::string companyName = "DefaultCompany";
  SystemLanguage systemLanguage = SystemLanguage::English;
  NetworkReachability internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;

  int targetFrameRate = -1;
  float maximumDeltaTime = 0.3333333f;
  bool touchSupported = true;
  bool runInBackground = false;
  bool isFocused = true;

  // The URL the application was opened with, or "".
  std::string absoluteURL;
  // Returns an id for RemoveDeepLinkListener.
  int AddDeepLinkListener(DeepLinkListener listener);
  void RemoveDeepLinkListener(int id);
  // Sets absoluteURL and raises the deep-link event with it. Listeners may add or remove
  // listeners while they run: one added hears the next activation, one removed is not called again.
  void ActivateDeepLink(const std::string& url);

  // Opens a web page in the system browser. No process is started here: every URL is recorded in
  // openedURLs, and the host's urlOpener (when set) hears it.
  void OpenURL(const std::string& url);
  std::vector<std::string> openedURLs;
  std::function<void(const std::string& url)> urlOpener;

  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // Memory figures in bytes, read from /proc/self/statm (0 when unavailable): the process's data
  // segment, its resident memory and its whole address space. A test value replaces the reading.
  std::int64_t usedHeapSize() const;
  std::int64_t totalAllocatedMemory() const;
  std::int64_t totalReservedMemory() const;
  void SetUsedHeapSizeForTest(std::optional<std::int64_t> bytes) { usedHeapOverride_ = bytes; }
  void SetTotalAllocatedMemoryForTest(std::optional<std::int64_t> bytes) { allocatedOverride_ = bytes; }
  void SetTotalReservedMemoryForTest(std::optional<std::int64_t> bytes) { reservedOverride_ = bytes; }
  // The device's memory in megabytes (MemTotal of /proc/meminfo; 0 when unavailable).
  int systemMemorySize() const;
  void SetSystemMemorySizeForTest(std::optional<int> megabytes) { systemMemoryOverride_ = megabytes; }

 private:
  CallbackList<const std::string&> deepLinkListeners_;
  bool quitRequested_ = false;
  std::optional<std::int64_t> usedHeapOverride_;
  std::optional<std::int64_t> allocatedOverride_;
  std::optional<std::int64_t> reservedOverride_;
  std::optional<int> systemMemoryOverride_;
};

}  // namespace engine
