#pragma once

#include <memory>
#include <string>

#include "core/utils/event.h"
#include "engine/native_object.h"

namespace Kestrova::SFBX {

// The connector to the consent-management SDK. Once started (after the remote configuration
// exists) it decides whether consent must be requested in the player's country; if so, and an app
// key is configured, it creates the SDK's notice and shows it when the SDK reports ready. The SDK's
// reports come from its own thread and are posted to the main thread before they touch anything.
// One instance; main thread.
class SFBXWrapper {
 public:
  static constexpr const char* SDK_CLASS = "com.sfbx.appconsent.AppConsentSdk";
  static constexpr const char* SDK_LISTENER_INTERFACE = "com.sfbx.appconsent.OnReadyListener";
  static constexpr double CONFIG_POLL_SECONDS = 0.1;
  static constexpr const char* ALL_COUNTRIES = "ALL";

  static SFBXWrapper& Instance();

  Utils::Event<bool> OnCanShowSettingsValueChanged{"SFBXWrapper.OnCanShowSettingsValueChanged"};
  engine::NativeObjectRef notice;
  bool noticeInitialized = false;
  // Despite the name: consent must be requested in the player's country.
  bool countryNotRequested = false;
  bool initCalled = false;
  bool lastCanShowValue = false;

  bool Initialized() const { return noticeInitialized; }
  // Marks the wrapper ready (the value is ignored) and reports a change of CanShowSettingsPopup.
  void SetInitialized(bool ignored = true);
  bool CountryNotRequested() const { return countryNotRequested; }

  // The start routine; runs once.
  static void Init();
  bool CanRequestInCurrentCountry() const;
  bool CanShowSettingsPopup();
  bool ConsentCollected();
  bool TryShowConsentPopup();
  bool TryShowSettingsPopup();

  // The SDK's reports, on the main thread.
  void onReadyOnSuccess();
  void onReadyOnError(const std::string& error);

  static void ResetForTests();

 private:
  static void WaitForConfigAndStart(int generation);
  void Start();
  bool ConsentGiven();

  static std::unique_ptr<SFBXWrapper> instance_;
  static int generation_;
};

}  // namespace Kestrova::SFBX
