#pragma once

#include <string>
#include <vector>

#include "engine/type_builder.h"

namespace Kestrova::Utils::Debug::Console {

// The test runner's parsed list of self-tests, handed to every test.
struct IntegrationTestDataRoot {
  struct Entry {
    std::string argument;
    std::string test_class;
    bool enabled = false;
    static void Describe(engine::RecordBuilder<Entry>& d) {
      d.Field("argument", &Entry::argument).Field("test_class", &Entry::test_class).Field("enabled", &Entry::enabled);
    }
  };

  std::vector<Entry> data;
  static void Describe(engine::RecordBuilder<IntegrationTestDataRoot>& d) {
    d.Field("data", &IntegrationTestDataRoot::data);
  }
};

}  // namespace Kestrova::Utils::Debug::Console
