#pragma once

#include "engine/component.h"

namespace Vantor {

// Hides a video-ad button while ads do not run: the ad services are disabled, or the loaded remote
// settings switch ads or rewarded ads off. Checked at creation and then every `kCheckInterval`
// seconds; once hidden the button stays hidden for the rest of the scene.
class VideoAdsHandler : public engine::Component {
  ENGINE_CLASS(VideoAdsHandler, engine::Component)

 public:
  static constexpr float kCheckInterval = 5;

  float checkTimer = kCheckInterval;  // seconds to the next check

  static void Describe(engine::ComponentBuilder<VideoAdsHandler>&) {}

  // Whether video ads are off as the services and the loaded settings stand now.
  static bool AdsOff();

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  void Check();
};

}  // namespace Vantor
