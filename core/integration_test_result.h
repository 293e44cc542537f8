#pragma once

#include <string>

namespace Kestrova {

// One line of a self-test's report.
struct IntegrationTestResult {
  enum class Result { Succeeded = 0, Warning = 1, Failed = 2 };

  IntegrationTestResult() = default;
  IntegrationTestResult(std::string _text, Result _result) : text(std::move(_text)), result(_result) {}

  std::string text;
  Result result = Result::Succeeded;
};

}  // namespace Kestrova
