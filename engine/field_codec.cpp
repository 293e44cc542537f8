/*
 * Turns the less regular JSON shapes of scene data into rotations, colours and curves, and
 * supplies the helpers that the codecs in the header lean on. Each reader first settles which
 * accepted shape it was given, then pulls its numbers through NumberAt, which treats a missing
 * component as 0. A shape or value that doesn't fit goes to the reader's Fail together with the
 * offending JSON.
 */
#include "engine/field_codec.h"

#include <cstdlib>

#include "engine/component.h"
#include "engine/component_registry.h"
#include "engine/object.h"

namespace engine {

namespace detail {

// Returns the first live component that passes both tests: the caller's type check, then the type
// name if one is given. With a name, a component the registry has no entry for is passed over, and
// either its short or its qualified name may match. A null object or no match gives null.
std::shared_ptr<Component> ComponentOnObject(const std::shared_ptr<Object>& object, const std::string& typeName,
                                             bool (*matches)(const Component*)) {
  if (!object) return nullptr;
  for (const auto& c : object->components()) {
    if (c->IsRemoved() || !matches(c.get())) continue;
    if (!typeName.empty()) {
      const auto* info = ComponentRegistry::Get().InfoOf(*c);
      if (!info || (info->name != typeName && info->qualifiedName != typeName)) continue;
    }
    return c;
  }
  return nullptr;
}

const Object* ObjectOfComponent(const Component* component) { return component ? &component->object() : nullptr; }

// Reads one component by position from an array or by the matching key from an object. Missing
// ones count as 0, so [5] read as a Vector3 gives 5, 0, 0 and {"y": 2} read as a Vector2 gives 0,
// 2.
float NumberAt(const nlohmann::json& value, std::size_t index, DataReader& reader) {
  static const char* kNames[] = {"x", "y", "z", "w"};
  if (value.is_array()) {
    if (index >= value.size()) return 0.0f;
    if (!value[index].is_number()) reader.Fail("expected numbers, got " + value.dump());
    return value[index].get<float>();
  }
  const char* key = index < 4 ? kNames[index] : "";
  if (!value.contains(key)) return 0.0f;
  if (!value[key].is_number()) reader.Fail("expected numbers, got " + value.dump());
  return value[key].get<float>();
}

// Callers check the shape first because NumberAt finds no key in a bare number or text and would
// quietly return 0 for each component.
void RequireArrayOrObject(const nlohmann::json& value, DataReader& reader, const char* what) {
  if (!value.is_array() && !value.is_object()) reader.Fail(std::string("expected ") + what + ", got " + value.dump());
}

}  // namespace detail

void FieldCodec<Quaternion>::Read(const nlohmann::json& v, Quaternion& out, DataReader& r) {
  if (v.is_number()) {
    out = Quaternion::FromZ(v.get<float>());
  } else if (v.is_array()) {
    // An array always means Euler angles, with missing ones 0: [0, 90] becomes Euler(0, 90, 0).
    out = Quaternion::Euler(detail::NumberAt(v, 0, r), detail::NumberAt(v, 1, r), detail::NumberAt(v, 2, r));
  } else if (v.is_object() && v.contains("w")) {
    // The presence of "w" marks raw components; normalising brings hand-written or rounded values
    // back to unit length.
    out = Quaternion(detail::NumberAt(v, 0, r), detail::NumberAt(v, 1, r), detail::NumberAt(v, 2, r),
                     detail::NumberAt(v, 3, r))
              .Normalized();
  } else {
    r.Fail("expected a rotation (degrees about z, [x, y, z] or {x, y, z, w}), got " + v.dump());
  }
}

namespace {
// Reads two hex digits starting at `at` and scales them to 0..1: "80" is 128, giving about 0.502.
// The end pointer must reach the end of the pair, so "4G", where parsing stops at the G, is
// refused.
float HexByte(const std::string& text, std::size_t at, DataReader& r) {
  if (at + 2 > text.size()) r.Fail("bad colour '" + text + "'");
  char* end = nullptr;
  const std::string part = text.substr(at, 2);
  const long value = std::strtol(part.c_str(), &end, 16);
  if (!end || *end != '\0') r.Fail("bad colour '" + text + "'");
  return static_cast<float>(value) / 255.0f;
}
}  // namespace

void FieldCodec<Color>::Read(const nlohmann::json& v, Color& out, DataReader& r) {
  if (v.is_string()) {
    const std::string text = v.get<std::string>();
    // Length 7 is '#' with three pairs and length 9 adds an alpha pair. "#FF8000" reads pairs at
    // 1, 3 and 5 as 1, 0.502 and 0, with alpha 1.
    if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) r.Fail("bad colour '" + text + "'");
    out = Color(HexByte(text, 1, r), HexByte(text, 3, r), HexByte(text, 5, r), text.size() == 9 ? HexByte(text, 7, r) : 1.0f);
    return;
  }
  if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
    out = Color(detail::NumberAt(v, 0, r), detail::NumberAt(v, 1, r), detail::NumberAt(v, 2, r),
                v.size() == 4 ? detail::NumberAt(v, 3, r) : 1.0f);
    return;
  }
  if (v.is_object()) {
    out = Color(v.value("r", 0.0f), v.value("g", 0.0f), v.value("b", 0.0f), v.value("a", 1.0f));
    return;
  }
  r.Fail("expected a colour [r, g, b, a] or \"#RRGGBBAA\", got " + v.dump());
}

void FieldCodec<Color32>::Read(const nlohmann::json& v, Color32& out, DataReader& r) {
  if (!v.is_array() || v.size() < 3) r.Fail("expected a colour [r, g, b, a] of 0..255, got " + v.dump());
  // The fallback only matters for alpha, since fewer than three entries are refused above: [255,
  // 128, 0] gets alpha 255. A value such as 128.0 is refused because JSON holds it as a float.
  auto byte = [&](std::size_t i, int fallback) -> std::uint8_t {
    if (i >= v.size()) return static_cast<std::uint8_t>(fallback);
    if (!v[i].is_number_integer() || v[i].get<int>() < 0 || v[i].get<int>() > 255)
      r.Fail("colour bytes are whole numbers 0..255, got " + v.dump());
    return static_cast<std::uint8_t>(v[i].get<int>());
  };
  out = Color32(byte(0, 0), byte(1, 0), byte(2, 0), byte(3, 255));
}

void FieldCodec<AnimationCurve>::Read(const nlohmann::json& v, AnimationCurve& out, DataReader& r) {
  const nlohmann::json& keys = v.is_object() && v.contains("keys") ? v["keys"] : v;
  if (!keys.is_array()) r.Fail("expected a curve {\"keys\": [[time, value, in, out], ...]}, got " + v.dump());
  out = AnimationCurve();
  for (const auto& key : keys) {
    if (!key.is_array() || key.size() < 2) r.Fail("a curve key is [time, value, inTangent, outTangent]");
    Keyframe k;
    // Only time and value are required; the key [0, 1] gets tangents of 0 because NumberAt returns
    // 0 past the end.
    k.time = detail::NumberAt(key, 0, r);
    k.value = detail::NumberAt(key, 1, r);
    k.inTangent = detail::NumberAt(key, 2, r);
    k.outTangent = detail::NumberAt(key, 3, r);
    out.keys.push_back(k);
  }
  // Keys may be listed in any order. The sort is stable, so two keys at the same time keep their
  // order from the file.
  std::stable_sort(out.keys.begin(), out.keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

void FieldCodec<AnimationCurve>::Write(const AnimationCurve& in, nlohmann::json& out, DataWriter&) {
  out = nlohmann::json::object();
  out["keys"] = nlohmann::json::array();
  for (const auto& k : in.keys) out["keys"].push_back({k.time, k.value, k.inTangent, k.outTangent});
}

}  // namespace engine
