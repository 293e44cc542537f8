#pragma once

#include <string>
#include <vector>

#include "core/integration_test.h"

namespace Kestrova {

// The game framework's self-test: its main classes are in the build, and so is its build symbol.
class VantorTest : public IntegrationTest {
 public:
  static constexpr const char* SCRIPTING_SYMBOL = "GEN_VANTOR_PACKAGE";

  VantorTest();

  // The classes looked up by name, in order.
  std::vector<std::string> package_types{"Vantor.Template",     "Vantor.GameManager", "Vantor.PlayObj",
                                         "Vantor.Tool",         "Vantor.TemplateBase", "AudioPlayer",
                                         "AudioPlayerSounds"};

  // Failed at the first class of `package_types` the build does not have.
  Result CheckIfPackagesWereAdded() override;
  // The framework is only built with its symbol defined.
  Result CheckIfScriptingSymbolsWereAdded() override;

  // Whether the build has a class of this (namespace-qualified) name: a component, a data asset or
  // a class of the class registry.
  static bool HasType(const std::string& name);
};

}  // namespace Kestrova
