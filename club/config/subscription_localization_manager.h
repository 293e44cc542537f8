#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "club/config/translations.h"

namespace Kestrova::Subscription::Config {

// The club's current texts by key: the delivered table's text, else the default table's, else no
// value. Created on first use over the default table; lives for the run. Main thread.
class SubscriptionLocalizationManager {
 public:
  // Creates the manager on first use; throws std::runtime_error when the game ships no default
  // table.
  static SubscriptionLocalizationManager& Instance();

  // Every key of Translations, in the record's order.
  static const std::vector<std::string>& element_binding_keys();
  static std::vector<std::string> GetUIBindingKeys();

  // Takes the texts of `t` (none: only remembered as the current table).
  void SetUIBindings(const std::optional<Translations>& t);
  // The key's text (none for no value); the empty text for a key that is no member of Translations.
  std::optional<std::string> GetUIValue(const std::string& key) const;
  const std::optional<Translations>& current_translations() const { return current_translations_; }

  std::map<std::string, std::optional<std::string>> element_bindings;

  static void ResetForTests();

 private:
  SubscriptionLocalizationManager() = default;

  static std::unique_ptr<SubscriptionLocalizationManager> instance_;
  std::optional<Translations> current_translations_;
};

}  // namespace Kestrova::Subscription::Config
