#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

#include "platform/recording_native_class.h"

namespace platform {

// Stand-in of the consent-management SDK:
//   static setNoticeListener(listener)          the listener proxy (kListenerInterface)
//   static createNotice(appKey, forceGdpr, forceAtt) -> the notice (the library's bridge object)
//   notice.present()                            shows the consent notice
//   notice.presentSettings()                    shows the consent settings
//   notice.userConsentGiven() -> bool           whether the player accepted
// After createNotice the SDK answers its listener with onReadyOnSuccess() or onReadyOnError(error),
// from a thread of its own by default (tests may hold the answer or make it fail). The player's
// answer to a shown notice (or the settings) follows the game setting kPlayerAnswerSetting:
// "accept" or "refuse" answer as the notice shows; "silent" (or no setting) leaves it open until
// PlayerAnswers gives the answer.
class ConsentSdk : public RecordingNativeClass {
 public:
  static constexpr const char* kClassName = "com.sfbx.appconsent.AppConsentSdk";
  static constexpr const char* kListenerInterface = "com.sfbx.appconsent.OnReadyListener";
  static constexpr const char* kPlayerAnswerSetting = "consent_player_answer";

  enum class Ready { Success, Error, Silent };

  struct Notice {
    std::string app_key;
    bool force_gdpr = false;
    bool force_att = false;
  };

  ConsentSdk();

  // How the next notices answer; Held keeps the answer until ReleaseHeld.
  void Script(Ready ready, Timing timing = Timing::OtherThread, std::string error = "INVALID_APP_KEY");

  std::vector<Notice> NoticesCreated() const;
  int NoticeShows() const;
  int SettingsShows() const;
  // The player accepts or refuses in the shown notice (or settings); false when nothing is shown.
  bool PlayerAnswers(bool accept);
  bool ConsentGiven() const;

 protected:
  std::optional<engine::NativeValue> Answer(engine::NativeBridge& bridge, const std::string& method,
                                            const engine::NativeArgs& args, bool on_instance) override;

 private:
  // Shows the notice or the settings; the scripted player answers at once. Under state_mutex_.
  void Present(int& shows);

  mutable std::mutex state_mutex_;
  engine::NativeObjectRef listener_;
  std::vector<Notice> notices_;
  int notice_shows_ = 0;
  int settings_shows_ = 0;
  bool showing_ = false;
  bool consent_given_ = false;
};

}  // namespace platform
