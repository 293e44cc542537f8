/*
 * Converts between JSON scene values and C++ fields, with the conversion chosen at compile time
 * from the field's type; a type that no specialisation matches doesn't compile, as the primary
 * template is only declared. Lists and shared records recurse into the codecs of their parts,
 * passing the same reader or writer down. Mismatches are reported through the reader's Fail.
 * References to objects are not looked up here but handed to the reader with a callback that fills
 * the field, so a field has to keep its address until its callback has run.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data_context.h"
#include "engine/handle.h"
#include "engine/math/animation_curve.h"
#include "engine/math/color.h"
#include "engine/math/color32.h"
#include "engine/math/quaternion.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"

namespace engine {

class Object;
class Component;
template <class C, class Root>
class TypeBuilder;
template <class Root>
struct ClassInfo;

// Reads and writes one field type of scene data. Specialised below for every supported type.
template <class T, class Enable = void>
struct FieldCodec;

namespace detail {
// Helpers defined where Object and Component are complete.
std::shared_ptr<Component> ComponentOnObject(const std::shared_ptr<Object>& object, const std::string& typeName,
                                             bool (*matches)(const Component*));
// A null component gives a null object, which saves callers a check of their own.
const Object* ObjectOfComponent(const Component* component);
std::shared_ptr<void> LoadAssetByName(Resources* resources, std::type_index type, const std::string& name);

float NumberAt(const nlohmann::json& value, std::size_t index, DataReader& reader);
void RequireArrayOrObject(const nlohmann::json& value, DataReader& reader, const char* what);

// The result travels as a void pointer and is cast back with static_pointer_cast<A>, so it has to
// have been made from a pointer to that same A.
template <class T>
std::shared_ptr<void> LoadAssetAs(Resources* resources, const std::string& name);
}  // namespace detail

template <>
struct FieldCodec<bool> {
  // Whole numbers are accepted as flags, 0 as false and 2 as true, but 1.0 is refused because JSON
  // holds it as a float.
  static void Read(const nlohmann::json& v, bool& out, DataReader& r) {
    if (v.is_boolean()) out = v.get<bool>();
    else if (v.is_number_integer()) out = v.get<int>() != 0;
    else r.Fail("expected true or false, got " + v.dump());
  }
  static void Write(bool in, nlohmann::json& out, DataWriter&) { out = in; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static void Read(const nlohmann::json& v, T& out, DataReader& r) {
    if (v.is_number_integer()) out = static_cast<T>(v.get<long long>());
    else if (v.is_number_float() && v.get<double>() == static_cast<double>(static_cast<long long>(v.get<double>())))
      out = static_cast<T>(v.get<double>());
    else if (v.is_boolean()) out = v.get<bool>() ? 1 : 0;
    else r.Fail("expected a whole number, got " + v.dump());
  }
  static void Write(T in, nlohmann::json& out, DataWriter&) { out = in; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static void Read(const nlohmann::json& v, T& out, DataReader& r) {
    if (v.is_number()) out = static_cast<T>(v.get<double>());
    else r.Fail("expected a number, got " + v.dump());
  }
  static void Write(T in, nlohmann::json& out, DataWriter&) { out = in; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
  static void Read(const nlohmann::json& v, T& out, DataReader& r) {
    if (v.is_number_integer()) out = static_cast<T>(v.get<long long>());
    else r.Fail("expected an enumeration value (a whole number), got " + v.dump());
  }
  // Written as a number rather than a name, since a whole number is the only form Read takes.
  static void Write(T in, nlohmann::json& out, DataWriter&) {
    out = static_cast<long long>(static_cast<std::underlying_type_t<T>>(in));
  }
};

template <>
struct FieldCodec<std::string> {
  static void Read(const nlohmann::json& v, std::string& out, DataReader& r) {
    if (v.is_string()) out = v.get<std::string>();
    else if (v.is_null()) out.clear();
    else r.Fail("expected a text, got " + v.dump());
  }
  static void Write(const std::string& in, nlohmann::json& out, DataWriter&) { out = in; }
};

template <>
struct FieldCodec<Vector2> {
  static void Read(const nlohmann::json& v, Vector2& out, DataReader& r) {
    detail::RequireArrayOrObject(v, r, "a vector [x, y]");
    out = Vector2(detail::NumberAt(v, 0, r), detail::NumberAt(v, 1, r));
  }
  // A braced list of plain numbers becomes a JSON array here, so the result is [x, y], which Read
  // takes back by position.
  static void Write(const Vector2& in, nlohmann::json& out, DataWriter&) { out = {in.x, in.y}; }
};

template <>
struct FieldCodec<Vector3> {
  static void Read(const nlohmann::json& v, Vector3& out, DataReader& r) {
    detail::RequireArrayOrObject(v, r, "a vector [x, y, z]");
    out = Vector3(detail::NumberAt(v, 0, r), detail::NumberAt(v, 1, r), detail::NumberAt(v, 2, r));
  }
  static void Write(const Vector3& in, nlohmann::json& out, DataWriter&) { out = {in.x, in.y, in.z}; }
};

template <>
struct FieldCodec<Vector4> {
  static void Read(const nlohmann::json& v, Vector4& out, DataReader& r) {
    detail::RequireArrayOrObject(v, r, "a vector [x, y, z, w]");
    out = Vector4(detail::NumberAt(v, 0, r), detail::NumberAt(v, 1, r), detail::NumberAt(v, 2, r),
                  detail::NumberAt(v, 3, r));
  }
  static void Write(const Vector4& in, nlohmann::json& out, DataWriter&) { out = {in.x, in.y, in.z, in.w}; }
};

// A rotation: a number (degrees about z), Euler angles [x, y, z], or {"x","y","z","w"}.
template <>
struct FieldCodec<Quaternion> {
  static void Read(const nlohmann::json& v, Quaternion& out, DataReader& r);
  // A braced list of pairs that each begin with a text becomes a JSON object. That form matters:
  // Read takes {x, y, z, w} as raw components, while a plain array of four would be read as Euler
  // angles with the fourth number ignored.
  static void Write(const Quaternion& in, nlohmann::json& out, DataWriter&) { out = {{"x", in.x}, {"y", in.y}, {"z", in.z}, {"w", in.w}}; }
};

// A colour: [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> {
  static void Read(const nlohmann::json& v, Color& out, DataReader& r);
  static void Write(const Color& in, nlohmann::json& out, DataWriter&) { out = {in.r, in.g, in.b, in.a}; }
};

template <>
struct FieldCodec<Color32> {
  static void Read(const nlohmann::json& v, Color32& out, DataReader& r);
  static void Write(const Color32& in, nlohmann::json& out, DataWriter&) { out = {in.r, in.g, in.b, in.a}; }
};

template <>
struct FieldCodec<Rect> {
  static void Read(const nlohmann::json& v, Rect& out, DataReader& r) {
    detail::RequireArrayOrObject(v, r, "a rectangle [x, y, width, height]");
    out = Rect(detail::NumberAt(v, 0, r), detail::NumberAt(v, 1, r), detail::NumberAt(v, 2, r),
               detail::NumberAt(v, 3, r));
  }
  static void Write(const Rect& in, nlohmann::json& out, DataWriter&) { out = {in.x, in.y, in.width, in.height}; }
};

// A curve: {"keys": [[time, value, inTangent, outTangent], ...]} or the list of keys alone.
template <>
struct FieldCodec<AnimationCurve> {
  static void Read(const nlohmann::json& v, AnimationCurve& out, DataReader& r);
  static void Write(const AnimationCurve& in, nlohmann::json& out, DataWriter&);
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static void Read(const nlohmann::json& v, std::vector<T>& out, DataReader& r) {
    // Null counts as an empty list, so it clears any defaults instead of failing.
    if (v.is_null()) {
      out.clear();
      return;
    }
    if (!v.is_array()) r.Fail("expected a list, got " + v.dump());
    out.clear();
    // The list gets its full size before any element is read. Reference codecs keep a pointer to
    // out[i] in their callbacks, and growing the list element by element could move the earlier
    // ones and leave those callbacks writing to freed memory.
    out.resize(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
      // The scope lasts for one pass of the loop, so the reader is told "[0]" for the first
      // element, "[1]" for the next, and so on down through nested lists.
      FieldScope scope(r, "[" + std::to_string(i) + "]");
      FieldCodec<T>::Read(v[i], out[i], r);
    }
  }
  static void Write(const std::vector<T>& in, nlohmann::json& out, DataWriter& w) {
    out = nlohmann::json::array();
    for (const auto& item : in) {
      nlohmann::json element;
      FieldCodec<T>::Write(item, element, w);
      out.push_back(std::move(element));
    }
  }
};

// Object references: null, {"ref": "id"} or {"ref": "id/child/path"} naming an object of the same file.
template <>
struct FieldCodec<Handle<Object>> {
  static void Read(const nlohmann::json& v, Handle<Object>& out, DataReader& r) {
    // Cleared first, so the handle doesn't keep an earlier target if the reference is null or its
    // callback never runs.
    out.reset();
    if (v.is_null()) return;
    r.ResolveObject(v, [&out](const std::shared_ptr<Object>& object) { out = Handle<Object>(object); });
  }
  static void Write(const Handle<Object>& in, nlohmann::json& out, DataWriter& w) { out = w.ObjectRef(in.get()); }
};

// Component references: {"ref": "id", "type": "Camera"}; without "type" the first component of the
// field's type on that object.
template <class T>
struct FieldCodec<Handle<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  // Passed as a plain function pointer, which lets ComponentOnObject be an ordinary function that
  // knows nothing of T. The dynamic_cast also accepts classes derived from T. T has to be complete
  // wherever this codec is chosen, because is_base_of needs its definition.
  static bool Matches(const Component* c) { return dynamic_cast<const T*>(c) != nullptr; }
  static void Read(const nlohmann::json& v, Handle<T>& out, DataReader& r) {
    out.reset();
    if (v.is_null()) return;
    // A missing "type", or one that isn't a text, leaves the name empty, and ComponentOnObject
    // then filters by T alone.
    std::string typeName = v.is_object() && v.contains("type") && v["type"].is_string() ? v["type"].get<std::string>() : "";
    // The name is captured by value because this function's local may be gone when the callback
    // runs; `out` is captured by reference because it is the field to fill.
    r.ResolveObject(v, [&out, typeName](const std::shared_ptr<Object>& object) {
      if (!object) return;
      auto component = detail::ComponentOnObject(object, typeName, &Matches);
      // The static cast is enough because Matches has already tested the component against T, and
      // a null result stays null.
      out = Handle<T>(std::static_pointer_cast<T>(component));
    });
  }
  static void Write(const Handle<T>& in, nlohmann::json& out, DataWriter& w) {
    T* target = in.get();
    if (!target) {
      out = nullptr;
      return;
    }
    out = w.ObjectRef(detail::ObjectOfComponent(target));
    // The concrete class is recorded so that an object with several components deriving from T
    // reads back the named one; with a Handle to a base class, the first match could be a
    // different component. The key goes only onto an object, since indexing a null JSON value by a
    // key would turn it into an object holding a type and no reference.
    if (out.is_object()) out["type"] = target->ClassName();
  }
};

// Plain records that describe their fields: static void Describe(engine::RecordBuilder<R>&).
template <class R>
struct RecordInfo {
  static const ClassInfo<R>& Get();
};

// A type counts as a record as soon as it has a static Describe that accepts a TypeBuilder for
// itself; no base class or registration is asked for.
template <class R>
concept DescribedRecord = requires(TypeBuilder<R, R>& b) { R::Describe(b); };

template <class R>
struct FieldCodec<R, std::enable_if_t<DescribedRecord<R>>> {
  static void Read(const nlohmann::json& v, R& out, DataReader& r);
  static void Write(const R& in, nlohmann::json& out, DataWriter& w);
};

// Assets (pictures, sounds, prefabs, data assets...) named by their resource name.
template <class A>
concept AssetType = requires { typename A::IsAsset; };

template <class A>
struct FieldCodec<std::shared_ptr<A>, std::enable_if_t<AssetType<A>>> {
  static void Read(const nlohmann::json& v, std::shared_ptr<A>& out, DataReader& r) {
    out.reset();
    if (v.is_null()) return;
    // This form is tested before the text check below, which would otherwise refuse it; its number
    // is passed to the reader as an index, and no lookup by name takes place.
    if (v.is_object() && v.contains("ext_asset")) {
      out = std::static_pointer_cast<A>(r.ExternalAsset(v["ext_asset"].get<std::size_t>()));
      return;
    }
    if (!v.is_string()) r.Fail("expected a resource name, got " + v.dump());
    out = std::static_pointer_cast<A>(detail::LoadAssetAs<A>(r.resources(), v.get<std::string>()));
    // A name that finds nothing is reported as a failure, so a missing resource isn't mistaken for
    // a field deliberately set to null.
    if (!out) r.Fail("no resource named '" + v.get<std::string>() + "'");
  }
  // The writer gets the asset as a void pointer and decides how it is named; an empty pointer is
  // written as null, which Read takes back as none.
  static void Write(const std::shared_ptr<A>& in, nlohmann::json& out, DataWriter& w) {
    out = in ? w.AssetRef(std::static_pointer_cast<void>(in)) : nlohmann::json(nullptr);
  }
};

// Shared records, held by reference (several owners see one record): an object reads into a new
// record, null reads as none.
template <class R>
struct FieldCodec<std::shared_ptr<R>, std::enable_if_t<DescribedRecord<R> && !AssetType<R>>> {
  // Assets are excluded from this codec even if they have a Describe, because both specialisations
  // would then match and the choice would be ambiguous.
  static void Read(const nlohmann::json& v, std::shared_ptr<R>& out, DataReader& r) {
    if (v.is_null()) {
      out.reset();
      return;
    }
    // Filling a fresh record leaves other owners of the old one untouched, and `out` changes only
    // once the read has returned. Moving the pointer doesn't move the record, so callbacks that
    // refer to its fields keep the right address.
    auto record = std::make_shared<R>();
    FieldCodec<R>::Read(v, *record, r);
    out = std::move(record);
  }
  // The contents are written in place with no mark of sharing: two fields holding one record write
  // it twice and read back as two separate records.
  static void Write(const std::shared_ptr<R>& in, nlohmann::json& out, DataWriter& w) {
    if (!in) out = nullptr;
    else FieldCodec<R>::Write(*in, out, w);
  }
};

}  // namespace engine

#include "engine/field_codec_impl.h"
