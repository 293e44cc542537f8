/*
 * Registers a class whose construction yields a fresh object with two zeroed fields.
 */
#include "platform/ad_offset_class.h"

#include <cstdint>
#include <memory>

#include "engine/class_registry.h"
#include "engine/native_object.h"

ENGINE_REGISTER_CLASS(platform::AdOffsetClass, platform::AdOffsetClass::kClassName, engine::NativeClass)

namespace platform {

engine::NativeObjectRef AdOffsetClass::Construct(engine::NativeBridge& bridge, const std::string& class_name,
                                                 const engine::NativeArgs& args) {
  auto object = std::make_shared<engine::NativeObject>(class_name);
  // The fields are stored explicitly as 32-bit integers. The constructor arguments are not read,
  // so x and y start at 0 whatever the caller passes.
  object->SetField("x", std::int32_t{0});
  object->SetField("y", std::int32_t{0});
  return object;
}

}  // namespace platform
