#pragma once

#include "core/math_utils.h"
#include "core/system_utils.h"
#include "core/utils/time_utils.h"
#include "engine/culture_info.h"
#include "engine/engine_fixture.h"

// A fresh engine with every static service of the core reset, and the log's information lines kept.
class CoreTest : public EngineTest {
 protected:
  void SetUp() override {
    ResetStatics();
    EngineTest::SetUp();
    infoId = engine->log().AddListener([this](engine::LogType, const std::string& message, const std::string&) {
      std::lock_guard<std::mutex> lock(allMutex);
      all.push_back(message);
    });
  }
  void TearDown() override {
    EngineTest::TearDown();
    ResetStatics();
  }
  static void ResetStatics() {
    Kestrova::SystemUtils::ResetForTests();
    Kestrova::MathUtils::ResetForTests();
    Kestrova::Utils::TimeUtils::ResetForTests();
    engine::CultureInfo::ResetForTests();
  }
  // Every log line, information included.
  int CountLogged(const std::string& part) {
    std::lock_guard<std::mutex> lock(allMutex);
    int n = 0;
    for (const auto& m : all) n += m.find(part) != std::string::npos ? 1 : 0;
    return n;
  }

  std::mutex allMutex;
  std::vector<std::string> all;
  int infoId = 0;
};
