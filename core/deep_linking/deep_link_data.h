#pragma once

#include <string>

#include "engine/object.h"
#include "engine/type_builder.h"
#include "engine/uri.h"

namespace Kestrova::DeepLinking {

// One link the router accepts: scheme, authority and route, compared exactly (parsed links have
// lower-case schemes and hosts, so configure them in lower case).
struct DeepLinkData {
  bool enabled = false;
  std::string scheme;
  std::string authority;
  std::string route;

  // Scheme and authority equal; route and the link's path equal once leading and trailing "/" go.
  bool Matches(const engine::Uri& link) const;

  static void Describe(engine::RecordBuilder<DeepLinkData>& d) {
    d.Field("enabled", &DeepLinkData::enabled)
        .Field("scheme", &DeepLinkData::scheme)
        .Field("authority", &DeepLinkData::authority)
        .Field("route", &DeepLinkData::route);
  }
};

// `text` without its leading and trailing "/".
std::string TrimSlashes(const std::string& text);

}  // namespace Kestrova::DeepLinking
