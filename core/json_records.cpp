/*
 * Rejects references to scene objects and assets in both directions. On writing, the exception
 * passes through ToText to the caller; on reading, FromText catches the failure and returns no
 * value.
 */
#include "core/json_records.h"

#include <stdexcept>

namespace Kestrova {

nlohmann::json JsonRecords::Writer::ObjectRef(const engine::Object*) {
  throw std::invalid_argument("a record written as JSON cannot refer to scene objects");
}

nlohmann::json JsonRecords::Writer::AssetRef(std::shared_ptr<void>) {
  throw std::invalid_argument("a record written as JSON cannot refer to assets");
}

std::string JsonRecords::Reader::Where() const {
  const std::string field = FieldPath();
  // A failure in field "items" is located as "JSON record, field 'items'"; with no field path the
  // bare prefix remains.
  return field.empty() ? "JSON record" : "JSON record, field '" + field + "'";
}

void JsonRecords::Reader::ResolveObject(const nlohmann::json&,
                                        std::function<void(const std::shared_ptr<engine::Object>&)>) {
  Fail("a record read from JSON cannot refer to scene objects");
}

std::shared_ptr<void> JsonRecords::Reader::ExternalAsset(std::size_t) const { Fail("no assets here"); }

}  // namespace Kestrova
