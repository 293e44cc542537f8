/*
 * Keeps a name-ordered list of classes, each with one factory per interface, so that others can
 * find and create them by name. Load-time registrations enter through Add, which keeps the order
 * that the name lists rely on. Lookups and changes share one mutex. On a startup reset only the
 * permanent entries stay.
 */
#include "engine/class_registry.h"

#include <algorithm>

#include "engine/engine_startup.h"

namespace engine {

bool ClassRegistry::Entry::Implements(std::type_index interface_type) const {
  return std::any_of(factories.begin(), factories.end(),
                     [&](const auto& factory) { return factory.first == interface_type; });
}

ClassRegistry& ClassRegistry::Global() {
  static ClassRegistry registry;
  return registry;
}

void ClassRegistry::Add(Entry entry) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = std::find_if(entries_.begin(), entries_.end(),
                         [&](const Entry& e) { return e.qualified_name == entry.qualified_name; });
  // Overwriting in place keeps the sort order, since the name is the same, and leaves one entry
  // per qualified name.
  if (it != entries_.end()) {
    *it = std::move(entry);
    return;
  }
  auto at = std::upper_bound(entries_.begin(), entries_.end(), entry,
                             [](const Entry& a, const Entry& b) { return a.qualified_name < b.qualified_name; });
  entries_.insert(at, std::move(entry));
}

const ClassRegistry::Entry* ClassRegistry::Find(std::string_view name) const {
  std::lock_guard<std::mutex> lock(mutex_);
  // Two passes let a qualified match win over an earlier short one. With "A.Foo" and "Foo"
  // registered, "Foo" finds the second, although "A.Foo" sorts first and has the same short name.
  for (const Entry& entry : entries_) {
    if (entry.qualified_name == name) return &entry;
  }
  for (const Entry& entry : entries_) {
    if (entry.short_name == name) return &entry;
  }
  return nullptr;
}

std::vector<std::string> ClassRegistry::NamesImplementing(std::type_index interface_type) const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::string> names;
  for (const Entry& entry : entries_) {
    if (entry.Implements(interface_type)) names.push_back(entry.qualified_name);
  }
  return names;
}

std::vector<std::string> ClassRegistry::AllNames() const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::string> names;
  for (const Entry& entry : entries_) names.push_back(entry.qualified_name);
  return names;
}

void ClassRegistry::ResetForTests() {
  std::lock_guard<std::mutex> lock(mutex_);
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.permanent; }),
                 entries_.end());
}

ENGINE_ON_STARTUP_RESET([] { ClassRegistry::Global().ResetForTests(); });

}  // namespace engine
