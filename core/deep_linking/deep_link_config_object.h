#pragma once

#include <string>
#include <vector>

#include "core/deep_linking/deep_link_data.h"
#include "engine/component.h"
#include "engine/data_asset.h"

namespace Kestrova::DeepLinking {

// The links of the deep-link configuration asset, grouped by platform.
class DeepLinkConfigObject : public engine::DataAsset {
  ENGINE_CLASS(DeepLinkConfigObject, engine::DataAsset)

 public:
  struct PlatformDeepLinkData {
    bool enabled = false;
    std::string platform;  // compared with the router's platform name
    std::vector<DeepLinkData> deep_links;

    static void Describe(engine::RecordBuilder<PlatformDeepLinkData>& d) {
      d.Field("enabled", &PlatformDeepLinkData::enabled)
          .Field("platform", &PlatformDeepLinkData::platform)
          .Field("deep_links", &PlatformDeepLinkData::deep_links);
    }
  };

  // Defaults of the asset; the router does not read them.
  std::string scheme = "motradl";
  std::string authority = "mylink";
  std::vector<PlatformDeepLinkData> platform_deep_link_data;

  static void Describe(engine::DataAssetBuilder<DeepLinkConfigObject>& d) {
    d.Field("scheme", &DeepLinkConfigObject::scheme)
        .Field("authority", &DeepLinkConfigObject::authority)
        .Field("platform_deep_link_data", &DeepLinkConfigObject::platform_deep_link_data);
  }
};

}  // namespace Kestrova::DeepLinking
