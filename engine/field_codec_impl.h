/*
 * Turns described record types to and from JSON through one table of fields per type. The table is
 * built on first use by the type's own Describe, and reading and writing both go through it, so a
 * field described once works in both directions.
 */
#pragma once

// Template bodies of field_codec.h that need the builder and the resources.

#include "engine/class_info.h"
#include "engine/resources.h"
#include "engine/type_builder.h"

namespace engine {

template <class R>
const ClassInfo<R>& RecordInfo<R>::Get() {
  static const ClassInfo<R> info = [] {
    ClassInfo<R> built;
    built.type = typeid(R);
    TypeBuilder<R, R> builder(built);
    R::Describe(builder);
    return built;
  }();
  return info;
}

template <class R>
void FieldCodec<R, std::enable_if_t<DescribedRecord<R>>>::Read(const nlohmann::json& v, R& out, DataReader& r) {
  // A null leaves `out` as it was, and so does each field whose key is absent, so values set
  // beforehand act as defaults.
  if (v.is_null()) return;
  if (!v.is_object()) r.Fail("expected a record {...}, got " + v.dump());
  const auto& info = RecordInfo<R>::Get();
  for (auto it = v.begin(); it != v.end(); ++it) {
    const auto* field = info.FindField(it.key());
    if (!field) r.Fail("unknown field '" + it.key() + "'");
    field->read(out, it.value(), r);
  }
}

template <class R>
void FieldCodec<R, std::enable_if_t<DescribedRecord<R>>>::Write(const R& in, nlohmann::json& out, DataWriter& w) {
  out = nlohmann::json::object();
  RecordInfo<R>::Get().ForEachField([&](const FieldInfo<R>& field) { field.write(in, out[field.name], w); });
}

namespace detail {
template <class T>
std::shared_ptr<void> LoadAssetAs(Resources* resources, const std::string& name) {
  if (!resources) return nullptr;
  // The cast drops the static type but keeps shared ownership; whoever casts back must use the
  // same T.
  return std::static_pointer_cast<void>(resources->template Load<T>(name));
}
}  // namespace detail

}  // namespace engine
