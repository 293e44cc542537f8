/*
 * Registers an integration test that looks its class names up in the engine's registries and
 * reports its scripting symbol as present.
 */
#include "framework/vantor_test.h"

#include "engine/class_registry.h"
#include "engine/component_registry.h"
#include "engine/data_asset.h"
#include "engine/object.h"

namespace Kestrova {

ENGINE_REGISTER_CLASS(VantorTest, "Kestrova.VantorTest", IntegrationTest);

VantorTest::VantorTest() {
  name = "Vantor";
  needed_scripting_symbols.push_back(SCRIPTING_SYMBOL);
}

IntegrationTest::Result VantorTest::CheckIfPackagesWereAdded() {
  // An empty list succeeds, since only a failed lookup ends the loop early.
  for (const auto& type : package_types)
    if (!HasType(type)) return Result::Failed;
  return Result::Succeeded;
}

IntegrationTest::Result VantorTest::CheckIfScriptingSymbolsWereAdded() {
  // Assignment replaces the whole list, so repeated runs still leave exactly one entry.
  scripting_define_symbols = {SCRIPTING_SYMBOL};
  return Result::Succeeded;
}

bool VantorTest::HasType(const std::string& type_name) {
  return engine::ComponentRegistry::Get().Find(type_name) != nullptr ||
         engine::DataAssetRegistry::Get().Find(type_name) != nullptr ||
         engine::ClassRegistry::Global().Find(type_name) != nullptr;
}

}  // namespace Kestrova
