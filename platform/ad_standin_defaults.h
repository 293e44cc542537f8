#pragma once

namespace platform {

// How the ad SDK stand-ins answer a call that no test has scripted, read from the game's settings
// when the call comes (a missing setting keeps the value below): whether a load fills, how many
// frames a shown ad stays open (from its open to its close; a rewarded video's reward comes then and
// its close a frame later), and whether a rewarded video grants its reward.
struct AdStandInDefaults {
  static constexpr const char* kFillSetting = "ad_standin_fill";
  static constexpr const char* kFramesOpenSetting = "ad_standin_frames_open";
  static constexpr const char* kRewardSetting = "ad_standin_reward";

  bool fill = true;
  int framesOpen = 1;  // at least 1
  bool reward = true;

  // The running engine's settings; the values above without an engine.
  static AdStandInDefaults Read();
};

}  // namespace platform
