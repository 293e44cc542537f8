#pragma once

#include "core/utils/event.h"

namespace Kestrova {

// A consent package behind ConsentPackage.
class IConsentPackageImplementation {
 public:
  virtual ~IConsentPackageImplementation() = default;
  virtual bool CanShowSettingsPopup() = 0;
  // Raised with CanShowSettingsPopup whenever it changes (listeners are added and removed on it).
  virtual Utils::Event<bool>& OnCanShowSettingsValueChanged() = 0;
  virtual void ShowConsentPopup() = 0;
  virtual void ShowSettingsPopup() = 0;
};

}  // namespace Kestrova
