#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

// Stands in for run-time reflection: classes register themselves under their namespace-qualified
// name ("Kestrova.ScriptedAnimations.Animation_fill") with the interfaces they implement; code then
// creates them by short or qualified name and lists every implementer of an interface.
//
// Register each class with ENGINE_REGISTER_CLASS in its own .cpp: the registration is a static
// object there, and programs link the libraries whole, so no registration is dropped.
class ClassRegistry {
 public:
  struct Entry {
    std::string qualified_name;
    std::string short_name;
    // One factory per interface: makes the class and hands it back as that interface.
    std::vector<std::pair<std::type_index, std::function<void*()>>> factories;
    bool permanent = false;  // registered at load time; survives ResetForTests

    bool Implements(std::type_index interface_type) const;
  };

  // The registry the static registrations fill.
  static ClassRegistry& Global();

  void Add(Entry entry);

  // By qualified name first, then by short name (the first in qualified-name order).
  const Entry* Find(std::string_view name) const;

  template <class Interface>
  std::unique_ptr<Interface> Create(std::string_view name) const {
    const Entry* entry = Find(name);
    if (!entry) return nullptr;
    for (const auto& [type, factory] : entry->factories) {
      if (type == std::type_index(typeid(Interface))) return std::unique_ptr<Interface>(static_cast<Interface*>(factory()));
    }
    return nullptr;
  }

  template <class Interface>
  bool IsImplementer(std::string_view name) const {
    const Entry* entry = Find(name);
    return entry && entry->Implements(std::type_index(typeid(Interface)));
  }

  // Qualified names of every registered implementer, in qualified-name order.
  template <class Interface>
  std::vector<std::string> ImplementersOf() const {
    return NamesImplementing(std::type_index(typeid(Interface)));
  }

  template <class Interface>
  std::vector<std::unique_ptr<Interface>> CreateAll() const {
    std::vector<std::unique_ptr<Interface>> out;
    for (const auto& name : ImplementersOf<Interface>()) out.push_back(Create<Interface>(name));
    return out;
  }

  std::vector<std::string> AllNames() const;

  // Drops what was added after load time (by tests).
  void ResetForTests();

 private:
  std::vector<std::string> NamesImplementing(std::type_index interface_type) const;

  mutable std::mutex mutex_;
  std::vector<Entry> entries_;  // kept in qualified-name order
};

// A load-time registration of `Impl` under `qualified_name` as each of `Interfaces`.
template <class Impl, class... Interfaces>
class ClassRegistration {
 public:
  explicit ClassRegistration(const char* qualified_name) {
    ClassRegistry::Entry entry;
    entry.qualified_name = qualified_name;
    const std::string name(qualified_name);
    const std::size_t dot = name.rfind('.');
    entry.short_name = dot == std::string::npos ? name : name.substr(dot + 1);
    (entry.factories.emplace_back(std::type_index(typeid(Interfaces)),
                                  [] { return static_cast<void*>(static_cast<Interfaces*>(new Impl())); }),
     ...);
    entry.permanent = true;
    ClassRegistry::Global().Add(std::move(entry));
  }
};

}  // namespace engine

#define ENGINE_CLASS_REGISTRY_CONCAT_INNER(a, b) a##b
#define ENGINE_CLASS_REGISTRY_CONCAT(a, b) ENGINE_CLASS_REGISTRY_CONCAT_INNER(a, b)

// ENGINE_REGISTER_CLASS(Type, "Namespace.Qualified.Name", Interface...) at namespace scope in the
// class's .cpp. Without interfaces the class is only known by name: Find sees it, nothing creates it
// (the self-tests look up the classes a package brings).
#define ENGINE_REGISTER_CLASS(Impl, qualified_name, ...)                                           \
  namespace {                                                                                      \
  const ::engine::ClassRegistration<Impl __VA_OPT__(, ) __VA_ARGS__> ENGINE_CLASS_REGISTRY_CONCAT( \
      engine_class_registration_, __COUNTER__){qualified_name};                                    \
  }
