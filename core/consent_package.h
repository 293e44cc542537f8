#pragma once

#include <functional>
#include <memory>

#include "core/i_consent_package_implementation.h"

namespace Kestrova {

// The facade over the one installed consent package; without one it answers false and does nothing.
class ConsentPackage {
 public:
  static std::shared_ptr<IConsentPackageImplementation> impl;

  static void SetConsentPackageImplementation(std::shared_ptr<IConsentPackageImplementation> _impl);
  static bool CanShowSettingsPopup();
  // An id for RemoveOnCanShowSettingsValueChanged; 0 (and nothing kept) without an implementation.
  static int AddOnCanShowSettingsValueChanged(std::function<void(bool)> callback);
  static void RemoveOnCanShowSettingsValueChanged(int id);
  // Without an implementation an error is logged and nothing is shown.
  static void ShowConsentPopup();
  static void ShowSettingsPopup();

  static void ResetForTests() { impl.reset(); }
};

}  // namespace Kestrova
