#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "club/config/translations.h"
#include "core/config/config_reader.h"
#include "engine/component.h"
#include "engine/data_asset.h"
#include "engine/data_context.h"
#include "engine/field_codec.h"
#include "engine/object.h"

// The club's texts in data files read like the configuration's: a text left out has no value.
template <>
struct engine::FieldCodec<Kestrova::Subscription::Config::Translations> {
  static void Read(const nlohmann::json& v, Kestrova::Subscription::Config::Translations& out, DataReader& r) {
    if (v.is_null()) return;
    if (!v.is_object()) r.Fail("expected the texts {...}, got " + std::string(v.type_name()));
    Kestrova::ConfigReader().ReadRecord(v, out);
  }
  static void Write(const Kestrova::Subscription::Config::Translations& in, nlohmann::json& out, DataWriter&) {
    out = Kestrova::ConfigWriter::Write(in);
  }
};

namespace Kestrova::Subscription::Config {

// The club's default texts, shipped with the game as the resource "SubscriptionLocalizationSettings".
class SubscriptionLocalizationSettings : public engine::DataAsset {
  ENGINE_CLASS(SubscriptionLocalizationSettings, engine::DataAsset)

 public:
  static constexpr const char* kResourceName = "SubscriptionLocalizationSettings";

  Translations default_translations;

  static void Describe(engine::DataAssetBuilder<SubscriptionLocalizationSettings>& d) {
    d.Field("default_translations", &SubscriptionLocalizationSettings::default_translations);
  }

  // The game's asset, loaded once per run; throws std::runtime_error when the game has none.
  static std::shared_ptr<SubscriptionLocalizationSettings> Instance();

  static void ResetForTests();

 private:
  static std::shared_ptr<SubscriptionLocalizationSettings> instance_;
};

}  // namespace Kestrova::Subscription::Config
