#pragma once

#include "ads/ad_offset.h"
#include "engine/native_value.h"

namespace engine {
class NativeBridge;
}

namespace Kestrova::Ads {

// The panel offset as the house-ad SDK takes it: an object of its offset class with int fields "x"
// and "y".
class AdOffsetExtensions {
 public:
  static constexpr const char* JAVA_CLASS_AD_OFFSET = "com.kestrova.ads.models.AdOffset";

  // Throws engine::NativeException when the SDK's class is missing.
  static engine::NativeObjectRef ToAndroidJavaObject(engine::NativeBridge& bridge, const AdOffset& _offset);
  // The same through the running engine's bridge.
  static engine::NativeObjectRef ToAndroidJavaObject(const AdOffset& _offset);
};

}  // namespace Kestrova::Ads
