/*
 * Builds a Java object from a panel offset: it is created through the bridge, checked, then given
 * both coordinates.
 */
#include "ads/ad_offset_extensions.h"

#include <cstdint>
#include <string>

#include "engine/engine.h"
#include "engine/native_bridge.h"

namespace Kestrova::Ads {

engine::NativeObjectRef AdOffsetExtensions::ToAndroidJavaObject(engine::NativeBridge& bridge, const AdOffset& _offset) {
  auto object = bridge.NewObject(JAVA_CLASS_AD_OFFSET);
  if (!object) throw engine::NativeException(std::string("AdOffsetExtensions - no class ") + JAVA_CLASS_AD_OFFSET);
  // The cast fixes the width at 32 bits, that of a Java int field.
  object->SetField("x", static_cast<std::int32_t>(_offset.x));
  object->SetField("y", static_cast<std::int32_t>(_offset.y));
  return object;
}

engine::NativeObjectRef AdOffsetExtensions::ToAndroidJavaObject(const AdOffset& _offset) {
  return ToAndroidJavaObject(engine::GetNativeBridge(), _offset);
}

}  // namespace Kestrova::Ads
