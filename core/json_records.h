#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/data_context.h"
#include "engine/field_codec.h"
#include "engine/field_codec_impl.h"
#include "engine/object.h"
#include "engine/outside_json.h"

namespace Kestrova {

// Plain records (classes with a Describe of their fields, and the texts, numbers and lists of them)
// as JSON text, in the engine's JSON form of such records. Records written to files cannot refer
// to scene objects or assets. Any thread.
class JsonRecords {
 public:
  // Throws on a value that has no JSON form here.
  template <class T>
  static std::string ToText(const T& value) {
    Writer writer;
    nlohmann::json out;
    engine::FieldCodec<T>::Write(value, out, writer);
    return out.dump();
  }

  // None when the text is not JSON of a T.
  template <class T>
  static std::optional<T> FromText(const std::string& text) {
    // Files of records come from the device: too deep a document is refused like a broken one.
    auto parsed = engine::OutsideJson::Parse(text);
    if (!parsed) return std::nullopt;
    const nlohmann::json& data = *parsed;
    try {
      Reader reader;
      T value{};
      engine::FieldCodec<T>::Read(data, value, reader);
      return value;
    } catch (...) {
      return std::nullopt;
    }
  }

 private:
  class Writer : public engine::DataWriter {
   public:
    nlohmann::json ObjectRef(const engine::Object*) override;
    nlohmann::json AssetRef(std::shared_ptr<void>) override;
  };
  class Reader : public engine::DataReader {
   public:
    std::string Where() const override;
    void ResolveObject(const nlohmann::json&, std::function<void(const std::shared_ptr<engine::Object>&)>) override;
    std::shared_ptr<void> ExternalAsset(std::size_t) const override;
    engine::Resources* resources() const override { return nullptr; }
  };
};

}  // namespace Kestrova
