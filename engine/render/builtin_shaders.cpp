#include "engine/render/builtin_shaders.h"

#include "engine/render/texture.h"
#include "engine/render/texture_sampler.h"

namespace engine {

bool SpriteFragment(const FragmentInput& in, Color32& out) {
  Color32 c = in.mainTexture ? Multiply(TextureSampler::Sample(*in.mainTexture, in.u, in.v), in.color)
                                  : in.color;
  out = in.tint == kWhite32 ? c : Multiply(c, in.tint);
  return true;
}

}  // namespace engine
