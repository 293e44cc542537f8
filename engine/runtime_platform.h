#pragma once

#include <string>

namespace engine {

// The platform the engine reports to the game. The game runs its Android paths by default (their
// native libraries are answered by the stand-ins); the editor and other-platform paths are reached
// by setting another value.
enum class RuntimePlatform { Android, IOS, Editor, Linux };

constexpr RuntimePlatform kDefaultRuntimePlatform = RuntimePlatform::Android;

inline std::string RuntimePlatformName(RuntimePlatform platform) {
  switch (platform) {
    case RuntimePlatform::Android:
      return "Android";
    case RuntimePlatform::IOS:
      return "IOS";
    case RuntimePlatform::Editor:
      return "Editor";
    case RuntimePlatform::Linux:
      return "Linux";
  }
  return "Android";
}

}  // namespace engine
