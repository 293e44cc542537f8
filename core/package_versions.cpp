/*
 * Walks the registered version providers, creates each by name and lets it add its rows. The try
 * block sits inside the loop, so an exception ends only that provider's turn.
 */
#include "core/package_versions.h"

#include <exception>
#include <string>

#include "core/i_on_package_version_add.h"
#include "engine/class_registry.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace {

void LogFailure(const std::string& provider, const std::string& reason) {
  // With no current engine the failure goes unreported.
  if (engine::Engine::HasCurrent())
    engine::GetLog().Error("PackageVersions.Init - " + provider + ": " + reason);
}

}  // namespace

void PackageVersions::Init() {
  const auto& registry = engine::ClassRegistry::Global();
  for (const std::string& provider : registry.ImplementersOf<IOnPackageVersionAdd>()) {
    try {
      auto instance = registry.Create<IOnPackageVersionAdd>(provider);
      if (!instance) {
        LogFailure(provider, "cannot be created");
        continue;
      }
      instance->OnPackageVersionAdd();
    } catch (const std::exception& e) {
      LogFailure(provider, e.what());
    } catch (...) {
      // Catches thrown values that are not standard exceptions, which would otherwise end the
      // walk.
      LogFailure(provider, "unknown error");
    }
  }
}
