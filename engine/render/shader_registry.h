#pragma once

#include <string>

#include "engine/render/shader.h"

namespace engine {

// Shaders by name. The built-in shaders are always present:
//   "Sprites/Default"     texture × vertex colour × "_Color", alpha-blended;
//   "Sprites/Additive"    the same colour, added (also under "Particles/Additive");
//   "Hidden/SpriteMask"   opaque white where the main texture's alpha exceeds "_Cutoff" (sprite masks).
// Registering an existing name replaces that shader.
class ShaderRegistry {
 public:
  static void Register(const std::string& name, FragmentFunction fragment,
                       BlendMode blend = BlendMode::AlphaBlend, int renderQueue = kRenderQueueTransparent);
  static void Register(Shader shader);
  // Null when no shader has that name.
  static const Shader* Find(const std::string& name);
  // Changes whenever a shader is registered or the registry reset (materials cache by it).
  static unsigned generation();
  // Only the built-in shaders again.
  static void Reset();
};

}  // namespace engine
