#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/install_referer_data.h"
#include "core/app_config.h"
#include "devtools/content_sdk_debugging.h"
#include "core/core_fixture.h"
#include "core/tools/ovik_tools.h"
#include "engine/application.h"
#include "engine/game_settings.h"
#include "platform/native_tools_library.h"

// A fresh engine with the saved data loaded, the stand-in native tools library named in the game
// settings, cipher tasks done at once (exact frame counts) and every event of the tools recorded.
class OvikToolsTest : public CoreTest {
 protected:
  using OvikTools = Kestrova::Tools::OvikTools;
  using Library = platform::NativeToolsLibrary;

  void SetUp() override {
    CoreTest::SetUp();
    Configure();
    OvikTools::SetInlineTasksForTests(true);
  }
  void Configure() {
    auto& settings = engine->gameSettings();
    settings.SetOverride("cipher_password", "password-of-the-native-tools-test-0123456789-abcde");
    settings.SetOverride("cipher_salt", "salt-of-the-native-tools-test-0123456789-abcdefghi");
    settings.SetOverride("cipher_init_vector", "Vec0rOfTheTest16");
    settings.SetOverride("native_tools_class", Library::kClassName);
    Kestrova::SavedData::Init();
    Record();
  }
  // A new run over the same folders: the tools' statics start over too.
  void RestartTools() {
    RestartApp();
    Configure();
    OvikTools::SetInlineTasksForTests(true);
  }
  void Record() {
    OvikTools::onReceivedDeviceAppSetId = [this](const std::optional<std::string>& id) { deviceIds.push_back(id); };
    OvikTools::onReceivedInstallReferer = [this](const Kestrova::Ads::InstallRefererData& r) { referrers.push_back(r); };
    OvikTools::onReceivedANR = [this](const std::optional<std::string>& report) { anrs.push_back(report); };
  }

  OvikTools* Create(const std::string& name = "OvikTools") {
    auto object = engine::Object::Create(name);
    return object->AddComponent<OvikTools>();
  }
  bool Logged(const std::string& part) { return CountLogged(part) > 0; }
  void ClearLog() {
    std::lock_guard<std::mutex> lock(allMutex);
    all.clear();
  }
  std::size_t LogSize() {
    std::lock_guard<std::mutex> lock(allMutex);
    return all.size();
  }
  std::shared_ptr<Library> Native() { return engine->nativeBridge().FindClassAs<Library>(Library::kClassName); }
  OvikTools& Tools() { return *OvikTools::instance; }

  std::vector<std::optional<std::string>> deviceIds;
  std::vector<Kestrova::Ads::InstallRefererData> referrers;
  std::vector<std::optional<std::string>> anrs;
};
