/*
 * Keeps one text per key of Translations and refills them all when a new table arrives. The keys
 * come from visiting the record's fields, so a field added there gets an entry here without
 * further code. Instance() seeds the entries and applies the default table; later calls of
 * SetUIBindings lay a delivered table over those defaults.
 */
#include "club/config/subscription_localization_manager.h"

#include "club/config/subscription_localization_settings.h"
#include "engine/engine_startup.h"

namespace Kestrova::Subscription::Config {

namespace {

// Fields without a text are stored too, so every key is present and the at() calls in
// SetUIBindings find theirs.
std::map<std::string, std::optional<std::string>> TextsByKey(const Translations& t) {
  std::map<std::string, std::optional<std::string>> texts;
  Translations::ForEachField(t, [&texts](std::string_view key, const std::optional<std::string>& text) {
    texts.emplace(std::string(key), text);
  });
  return texts;
}

}  // namespace

std::unique_ptr<SubscriptionLocalizationManager> SubscriptionLocalizationManager::instance_;

SubscriptionLocalizationManager& SubscriptionLocalizationManager::Instance() {
  if (instance_) return *instance_;
  // Loaded before anything is created: if this throws, instance_ stays empty and the next call
  // tries again.
  const auto settings = SubscriptionLocalizationSettings::Instance();
  std::unique_ptr<SubscriptionLocalizationManager> created(new SubscriptionLocalizationManager());
  // SetUIBindings fills only entries that exist, so each key needs one first.
  for (const std::string& key : element_binding_keys()) created->element_bindings[key] = std::string();
  instance_ = std::move(created);
  instance_->SetUIBindings(settings->default_translations);
  return *instance_;
}

const std::vector<std::string>& SubscriptionLocalizationManager::element_binding_keys() {
  static const std::vector<std::string> keys = GetUIBindingKeys();
  return keys;
}

std::vector<std::string> SubscriptionLocalizationManager::GetUIBindingKeys() {
  std::vector<std::string> keys;
  // Only the field names are used; the empty record is there to be visited.
  const Translations none;
  Translations::ForEachField(none, [&keys](std::string_view key, const auto&) { keys.emplace_back(key); });
  return keys;
}

void SubscriptionLocalizationManager::SetUIBindings(const std::optional<Translations>& t) {
  current_translations_ = t;
  // The texts of the previous table stay in use.
  if (!t) return;
  const auto delivered = TextsByKey(*t);
  const auto defaults = TextsByKey(SubscriptionLocalizationSettings::Instance()->default_translations);
  for (const std::string& key : element_binding_keys()) {
    auto entry = element_bindings.find(key);
    if (entry == element_bindings.end()) continue;
    const std::optional<std::string>& text = delivered.at(key);
    // Only a missing text falls back. A delivered "" counts as a text and hides the default.
    entry->second = text ? text : defaults.at(key);
  }
}

std::optional<std::string> SubscriptionLocalizationManager::GetUIValue(const std::string& key) const {
  const auto entry = element_bindings.find(key);
  // An unknown key gives "", while a known key without a text in either table gives no value.
  if (entry == element_bindings.end()) return std::string();
  return entry->second;
}

void SubscriptionLocalizationManager::ResetForTests() { instance_.reset(); }

ENGINE_ON_STARTUP_RESET(&SubscriptionLocalizationManager::ResetForTests);

}  // namespace Kestrova::Subscription::Config
