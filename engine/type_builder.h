#pragma once

#include <functional>
#include <string>
#include <type_traits>

#include "engine/class_info.h"
#include "engine/field_codec.h"

namespace engine {

// Declares the data fields and named methods of class C (whose data root is Root) once:
//   static void Describe(engine::ComponentBuilder<Foo>& d) {
//     d.Field("speed", &Foo::speed).Method("OnTap", &Foo::OnTap);
//   }
template <class C, class Root>
class TypeBuilder {
 public:
  explicit TypeBuilder(ClassInfo<Root>& info) : info_(info) {}

  template <class M, class Owner>
  TypeBuilder& Field(const char* name, M Owner::*member) {
    static_assert(std::is_base_of_v<Owner, C>, "field of another class");
    FieldInfo<Root> field;
    field.name = name;
    field.read = [member, fieldName = std::string(name)](Root& root, const nlohmann::json& value,
                                                         DataReader& reader) {
      FieldScope scope(reader, fieldName);
      FieldCodec<M>::Read(value, static_cast<C&>(root).*member, reader);
    };
    field.write = [member](const Root& root, nlohmann::json& out, DataWriter& writer) {
      FieldCodec<M>::Write(static_cast<const C&>(root).*member, out, writer);
    };
    info_.fields.push_back(std::move(field));
    return *this;
  }

  template <class Owner>
  TypeBuilder& Method(const char* name, void (Owner::*fn)()) {
    MethodInfo<Root> method{name, false, [fn](Root& root, const MethodArg&) { (static_cast<C&>(root).*fn)(); }};
    info_.methods[name] = std::move(method);
    return *this;
  }
  template <class Owner, class A>
  TypeBuilder& Method(const char* name, void (Owner::*fn)(A)) {
    using Arg = std::remove_cvref_t<A>;
    MethodInfo<Root> method{name, true, [fn](Root& root, const MethodArg& arg) {
                              C& self = static_cast<C&>(root);
                              if constexpr (std::is_same_v<Arg, std::string>) (self.*fn)(arg.AsString());
                              else if constexpr (std::is_same_v<Arg, bool>) (self.*fn)(arg.AsBool());
                              else if constexpr (std::is_same_v<Arg, float>) (self.*fn)(arg.AsFloat());
                              else if constexpr (std::is_integral_v<Arg>) (self.*fn)(static_cast<Arg>(arg.AsInt()));
                              else static_assert(sizeof(Arg) == 0, "unsupported argument type");
                            }};
    info_.methods[name] = std::move(method);
    return *this;
  }

 private:
  ClassInfo<Root>& info_;
};

// Lists the members class C declares itself, for member-by-member copies:
//   static void DescribeOwnMembers(engine::OwnMemberBuilder<Foo>& m) {
//     m.Public("speed", &Foo::speed).NonPublic("count_", &Foo::count_).ReadOnly("done", true);
//   }
// A member of a base class does not compile here: each class lists only its own.
template <class C, class Root>
class OwnMemberTypeBuilder {
 public:
  explicit OwnMemberTypeBuilder(ClassInfo<Root>& info) : info_(info) { info_.hasOwnMemberCopy = true; }

  template <class M, class Owner>
  OwnMemberTypeBuilder& Public(const char* name, M Owner::*member) {
    return AddField(name, true, member);
  }
  template <class M, class Owner>
  OwnMemberTypeBuilder& NonPublic(const char* name, M Owner::*member) {
    return AddField(name, false, member);
  }
  // A property: `copy(from, to)` reads it on one and sets it on the other (and may throw).
  OwnMemberTypeBuilder& Property(const char* name, bool isPublic, std::function<void(const C&, C&)> copy) {
    OwnMemberInfo<Root> m;
    m.name = name;
    m.isPublic = isPublic;
    m.isProperty = true;
    m.copy = [copy = std::move(copy)](const Root& from, Root& to) {
      copy(static_cast<const C&>(from), static_cast<C&>(to));
    };
    info_.ownMembers.push_back(std::move(m));
    return *this;
  }
  // A property that can only be read: listed, never written.
  OwnMemberTypeBuilder& ReadOnly(const char* name, bool isPublic) {
    OwnMemberInfo<Root> m;
    m.name = name;
    m.isPublic = isPublic;
    m.isProperty = true;
    info_.ownMembers.push_back(std::move(m));
    return *this;
  }

 private:
  template <class M, class Owner>
  OwnMemberTypeBuilder& AddField(const char* name, bool isPublic, M Owner::*member) {
    static_assert(std::is_same_v<Owner, C>, "list only the members the class declares itself");
    OwnMemberInfo<Root> m;
    m.name = name;
    m.isPublic = isPublic;
    m.copy = [member](const Root& from, Root& to) {
      static_cast<C&>(to).*member = static_cast<const C&>(from).*member;
    };
    info_.ownMembers.push_back(std::move(m));
    return *this;
  }

  ClassInfo<Root>& info_;
};

class Component;
template <class C>
using OwnMemberBuilder = OwnMemberTypeBuilder<C, Component>;
template <class C>
using ComponentBuilder = TypeBuilder<C, Component>;
template <class R>
using RecordBuilder = TypeBuilder<R, R>;

// Calls C::Describe when C declares one of its own (a base's Describe is not repeated).
template <class C, class Root>
void DescribeClass(ClassInfo<Root>& info) {
  if constexpr (requires(TypeBuilder<C, Root>& b) { C::Describe(b); }) {
    TypeBuilder<C, Root> builder(info);
    C::Describe(builder);
  }
  if constexpr (requires(OwnMemberTypeBuilder<C, Root> & b) { C::DescribeOwnMembers(b); }) {
    OwnMemberTypeBuilder<C, Root> builder(info);
    C::DescribeOwnMembers(builder);
  }
}

}  // namespace engine
