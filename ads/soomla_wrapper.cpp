/*
 * Starts the ad-quality SDK when a configuration is applied and decides when that configuration
 * counts as loaded. It is released by the SDK's success or failure answer, by a timeout, or at
 * once when the key is missing or the start throws. Answers are posted to the main thread before
 * they touch shared state. Each delayed step carries the generation it was created in and does
 * nothing if a reset has happened since.
 */
#include "ads/soomla_wrapper.h"

#include <exception>
#include <memory>

#include "core/app_config.h"
#include "core/privacy_settings.h"
#include "core/saved_data.h"
#include "engine/class_registry.h"
#include "engine/engine.h"
#include "engine/engine_startup.h"
#include "engine/log.h"
#include "engine/native_bridge.h"
#include "engine/native_proxy.h"
#include "engine/random_source.h"

namespace Kestrova {

// Known by name to the package's self-test.
ENGINE_REGISTER_CLASS(SoomlaWrapper, "Kestrova.SoomlaWrapper");

bool SoomlaWrapper::initialized_ = false;
int SoomlaWrapper::generation_ = 0;

namespace {

int subscription_ = 0;

// Runs `step` on the main thread of `engine` in its next frame, unless the connector was reset
// in between. Any thread.
void PostToMainThread(engine::Engine* engine, int generation, int* current, void (*step)()) {
  // The comparison is made when the task runs, not when it is posted, so a reset in between is
  // noticed.
  engine->dispatcher().Post([generation, current, step] {
    if (generation == *current) step();
  });
}

}  // namespace

void SoomlaWrapper::Init() {
  AppConfig::OnConfigInitialized.Remove(subscription_);
  subscription_ = AppConfig::OnConfigInitialized.Add(&SoomlaWrapper::OnAppConfigInitialized);
}

std::string SoomlaWrapper::RandomString(int length) {
  static const std::string characters = UID_CHARACTERS;
  auto& random = engine::Engine::Current().service_random();
  std::string text;
  for (int i = 0; i < length; ++i) {
    text += characters[static_cast<std::size_t>(random.Range(0, static_cast<int>(characters.size())))];
  }
  return text;
}

void SoomlaWrapper::TimeOut() {
  // The timer is not cancelled by an answer. If the configuration has already left the loading
  // state, a late timer changes nothing.
  if (AppConfig::state() != AppConfig::STATE_LOADING) return;
  AppConfig::SetState(AppConfig::STATE_LOADED);
  AppConfig::initializing_app_config_data = false;
}

void SoomlaWrapper::OnAppConfigInitialized() {
  // The subscription stays in place after the first call, so this flag keeps a later configuration
  // from starting the SDK again.
  if (initialized_) return;
  const std::string key = AppConfig::settings ? AppConfig::settings->soomla_app_key : std::string();
  engine::Engine& engine = engine::Engine::Current();
  // The flag is still false on this path, so a later configuration with a key can start the SDK.
  if (key.empty()) {
    engine.log().Log("SoomlaWrapper:Init Soomla app key is null or empty, app key: " + key);
    AppConfig::SetState(AppConfig::STATE_LOADED);
    // Loaded like every other way: a later configuration text of the run is applied too.
    AppConfig::initializing_app_config_data = false;
    return;
  }
  std::string uid = SavedData::GetString(UID_KEY, std::string());
  // Covers both a missing entry and a stored empty text. The new id is saved at once, so later
  // runs use the same one.
  if (!SavedData::HasKey(UID_KEY) || uid.empty()) {
    uid = RandomString(10);
    SavedData::SetString(UID_KEY, uid);
  }

  engine::NativeBridge& bridge = engine.nativeBridge();
  const int generation = generation_;
  engine::Engine* owner = &engine;
  auto callback = bridge.CreateProxy(SDK_CALLBACK_INTERFACE);
  callback->On("adQualitySdkInitSuccess", [owner, generation](const engine::NativeArgs&) {
    PostToMainThread(owner, generation, &generation_, &SoomlaWrapper::SetAppConfigLoaded);
    return engine::NativeValue{};
  });
  callback->On("adQualitySdkInitFailed", [owner, generation](const engine::NativeArgs& args) {
    // Both texts are copied out before posting, so the task does not refer to args after this
    // callback has returned.
    const std::string error = engine::NativeArg<std::string>(args, 0);
    const std::string message = engine::NativeArg<std::string>(args, 1);
    owner->dispatcher().Post([owner, generation, error, message] {
      if (generation != generation_) return;
      owner->log().Log("Ad Quality Sdk Init Failed: " + error + ", error: " + message);
      SetAppConfigLoaded();
    });
    return engine::NativeValue{};
  });

  // Set before the attempt, so a start that throws is not tried again until a reset.
  initialized_ = true;
  try {
    auto config = bridge.NewObject(SDK_CONFIG_CLASS);
    // Throwing here leads a missing class into the handler below, which logs it and releases the
    // configuration.
    if (!config) throw engine::NativeException("the SDK's configuration class is missing");
    config->SetField("userId", uid);
    config->SetField("userIdSet", true);
    config->SetField("testMode", false);
    // The flag is the reverse of the age check: a player not over the limit gives true.
    config->SetField("coppa", !PrivacySettings::age_over_kids_protection_limit());
    config->SetField("deviceIdType", std::string("NONE"));
    config->SetField("logLevel", std::string("INFO"));
    config->SetField("initializationSource", engine::NativeValue{});
    config->SetField("adQualityInitCallback", engine::NativeObjectRef(callback));
    // Consent is refused before the SDK is initialized, not after.
    bridge.CallStatic(SDK_CLASS, "setUserConsent", false);
    bridge.CallStatic(SDK_CLASS, "initialize", key, config);
  } catch (const std::exception& e) {
    // A start that fails at once releases the configuration like a failure answer.
    engine.log().Error(std::string("SoomlaWrapper::OnAppConfigInitialized() - ") + e.what());
    SetAppConfigLoaded();
    return;
  }
  // Reached only when the start did not throw; it covers an SDK that never answers.
  engine.dispatcher().PostAfter(INIT_TIMEOUT_SECONDS, [generation] {
    if (generation == generation_) TimeOut();
  });
}

void SoomlaWrapper::ResetForTests() {
  AppConfig::OnConfigInitialized.Remove(subscription_);
  subscription_ = 0;
  initialized_ = false;
  // A start made in generation 0 finds 1 here after one reset, so its late answers and its timer
  // are ignored.
  ++generation_;
}

ENGINE_ON_STARTUP_RESET(&SoomlaWrapper::ResetForTests);

}  // namespace Kestrova
