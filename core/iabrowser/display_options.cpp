/*
 * Creates the browser library's Java options object through the bridge and copies both flags into
 * its fields.
 */
#include "core/iabrowser/display_options.h"

#include "engine/native_bridge.h"

namespace Kestrova::IABrowser {

engine::NativeObjectRef DisplayOptions::ToAndroidJavaObject(engine::NativeBridge& bridge) const {
  auto object = bridge.NewObject(JAVA_CLASS);
  // Throws before the first SetField, which would otherwise go through a null reference.
  if (!object) throw engine::NativeException(std::string("DisplayOptions - no class ") + JAVA_CLASS);
  object->SetField("navigation_enabled", navigation_enabled);
  object->SetField("input_html_tags_enabled", input_html_tags_enabled);
  return object;
}

}  // namespace Kestrova::IABrowser
