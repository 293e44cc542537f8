#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data_context.h"
#include "engine/method_arg.h"

namespace engine {

// One declared field of a class: its name in data and how it is read and written.
template <class Root>
struct FieldInfo {
  std::string name;
  std::function<void(Root&, const nlohmann::json&, DataReader&)> read;
  std::function<void(const Root&, nlohmann::json&, DataWriter&)> write;
};

// A method callable by name (messages, delayed calls, events wired in scene data).
template <class Root>
struct MethodInfo {
  std::string name;
  bool takesArgument = false;
  std::function<void(Root&, const MethodArg&)> call;
};

// One member a class declares itself (not one of its bases'), for copies member by member. Written
// by hand per class in its DescribeOwnMembers (see OwnMemberBuilder).
template <class Root>
struct OwnMemberInfo {
  std::string name;
  bool isPublic = true;
  bool isProperty = false;  // a property (a getter and maybe a setter) rather than a field
  // Reads the member on `from` and writes it to `to`; empty for a read-only property. References
  // are copied as references.
  std::function<void(const Root& from, Root& to)> copy;

  bool writable() const { return static_cast<bool>(copy); }
};

// What the engine knows of a class created from data: its names, base, factory, fields and methods.
template <class Root>
struct ClassInfo {
  std::string name;           // short class name, e.g. "Camera"
  std::string qualifiedName;  // namespace-qualified name, e.g. "Kestrova.Ads.AdServices" (may be empty)
  std::type_index type = typeid(void);
  std::type_index baseType = typeid(void);
  const ClassInfo* base = nullptr;  // set when the registry resolves it
  std::function<std::shared_ptr<Root>()> create;  // empty for abstract classes
  // The same object as a pointer to its own class, type-erased (for loaders keyed by class).
  std::function<std::shared_ptr<void>(const std::shared_ptr<Root>&)> asOwnType;
  std::vector<FieldInfo<Root>> fields;
  std::map<std::string, MethodInfo<Root>> methods;
  bool builtin = false;  // an engine class rather than one of the system's own
  // The members the class itself declares, in declaration order; set by its DescribeOwnMembers.
  std::vector<OwnMemberInfo<Root>> ownMembers;
  bool hasOwnMemberCopy = false;  // the class wrote its own-member copy hook

  const FieldInfo<Root>* FindField(const std::string& field) const {
    for (const ClassInfo* c = this; c; c = c->base)
      for (const auto& f : c->fields)
        if (f.name == field) return &f;
    return nullptr;
  }
  const MethodInfo<Root>* FindMethod(const std::string& method) const {
    for (const ClassInfo* c = this; c; c = c->base) {
      auto it = c->methods.find(method);
      if (it != c->methods.end()) return &it->second;
    }
    return nullptr;
  }
  // Base class fields first, in declaration order.
  void ForEachField(const std::function<void(const FieldInfo<Root>&)>& visit) const {
    if (base) base->ForEachField(visit);
    for (const auto& f : fields) visit(f);
  }
  bool IsA(std::type_index t) const {
    for (const ClassInfo* c = this; c; c = c->base)
      if (c->type == t) return true;
    return false;
  }
};

}  // namespace engine
