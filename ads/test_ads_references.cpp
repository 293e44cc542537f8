/*
 * Registers the popup's text holder under its engine component name.
 */
#include "ads/test_ads_references.h"

#include "engine/component_registry.h"

namespace Kestrova::Ads {

ENGINE_REGISTER_COMPONENT_AS(TestAdsReferences, "Kestrova.Ads.TestAdsReferences");

}  // namespace Kestrova::Ads
