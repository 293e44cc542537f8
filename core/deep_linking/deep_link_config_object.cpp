/*
 * Registers the deep-link configuration asset class under its qualified name.
 */
#include "core/deep_linking/deep_link_config_object.h"

ENGINE_REGISTER_DATA_ASSET_AS(Kestrova::DeepLinking::DeepLinkConfigObject, "Kestrova.DeepLinking.DeepLinkConfigObject");
