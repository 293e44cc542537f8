#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/class_info.h"
#include "engine/type_builder.h"

namespace engine {

class Resources;

// Classes created from data by name (components, data assets), with their declared fields and methods.
// Registration happens once per class at load time through the ENGINE_REGISTER_ macros; the content is
// class metadata, never game state.
template <class Root>
class TypeRegistry {
 public:
  static TypeRegistry& Get() {
    static TypeRegistry registry;
    return registry;
  }

  template <class T>
  const ClassInfo<Root>& Register(const std::string& qualifiedName = "") {
    auto existing = byType_.find(typeid(T));
    if (existing != byType_.end()) {
      if (!qualifiedName.empty() && existing->second->qualifiedName.empty()) {
        existing->second->qualifiedName = qualifiedName;
        byName_[qualifiedName] = existing->second;
      }
      return *existing->second;
    }
    using BaseT = typename T::Base;
    if constexpr (!std::is_void_v<BaseT> && !std::is_same_v<BaseT, Root>) Register<BaseT>();

    auto info = std::make_unique<ClassInfo<Root>>();
    info->name = T::StaticClassName();
    info->qualifiedName = qualifiedName;
    info->type = typeid(T);
    info->baseType = std::is_void_v<BaseT> ? std::type_index(typeid(void)) : std::type_index(typeid(BaseT));
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
      info->create = [] { return std::static_pointer_cast<Root>(std::make_shared<T>()); };
    info->asOwnType = [](const std::shared_ptr<Root>& p) {
      return std::static_pointer_cast<void>(std::dynamic_pointer_cast<T>(p));
    };
    if constexpr (requires { T::kBuiltIn; }) info->builtin = T::kBuiltIn;
    DescribeClass<T, Root>(*info);
    auto found = byType_.find(info->baseType);
    if (found != byType_.end()) info->base = found->second;
    ClassInfo<Root>* raw = info.get();
    byType_[typeid(T)] = raw;
    ClaimShortName(raw);
    if (!qualifiedName.empty()) byName_[qualifiedName] = raw;
    owned_.push_back(std::move(info));
    return *raw;
  }

  // By short or namespace-qualified name. A short name that two classes share names the engine's
  // class of the two; one that two of the system's classes share names neither (none), whatever
  // order they registered in, and data names those by their qualified names.
  const ClassInfo<Root>* Find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
  }
  const ClassInfo<Root>* Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
  }
  const ClassInfo<Root>* InfoOf(const Root& instance) const { return Find(std::type_index(typeid(instance))); }

  std::shared_ptr<Root> Create(const std::string& name) const {
    const auto* info = Find(name);
    return info && info->create ? info->create() : nullptr;
  }

  std::vector<const ClassInfo<Root>*> All() const {
    std::vector<const ClassInfo<Root>*> out;
    for (const auto& info : owned_) out.push_back(info.get());
    return out;
  }

 private:
  TypeRegistry() = default;

  void ClaimShortName(ClassInfo<Root>* info) {
    auto [it, added] = byName_.try_emplace(info->name, info);
    if (added) return;
    ClassInfo<Root>*& holder = it->second;
    if (holder && holder->builtin) return;  // the engine's class keeps its name
    if (info->builtin) {
      holder = info;
    } else {
      holder = nullptr;  // two of the system's classes: the name is ambiguous
    }
  }

  std::map<std::type_index, ClassInfo<Root>*> byType_;
  std::map<std::string, ClassInfo<Root>*> byName_;
  std::vector<std::unique_ptr<ClassInfo<Root>>> owned_;
};

#define ENGINE_CONCAT_INNER_(a, b) a##b
#define ENGINE_CONCAT_(a, b) ENGINE_CONCAT_INNER_(a, b)

}  // namespace engine
