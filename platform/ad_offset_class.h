#pragma once

#include <string>

#include "engine/native_class.h"

namespace platform {

// The house-ad SDK's offset model: an object with two int fields "x" and "y", both 0 when made.
class AdOffsetClass : public engine::NativeClass {
 public:
  static constexpr const char* kClassName = "com.kestrova.ads.models.AdOffset";

  engine::NativeObjectRef Construct(engine::NativeBridge& bridge, const std::string& class_name,
                                    const engine::NativeArgs& args) override;
};

}  // namespace platform
