/*
 * Shades single sprite fragments, either as a tinted colour or as a mask mark, where returning
 * false drops the fragment and leaves out unwritten.
 */
#include "engine/render/builtin_shaders.h"

#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/render/texture_sampler.h"

namespace engine {

bool SpriteFragment(const FragmentInput& in, Color32& out) {
  Color32 c = in.mainTexture ? Multiply(TextureSampler::Sample(*in.mainTexture, in.u, in.v), in.color)
                                  : in.color;
  // Multiplying by white changes no byte, so skipping it gives the same result.
  out = in.tint == kWhite32 ? c : Multiply(c, in.tint);
  return true;
}

bool SpriteMaskFragment(const FragmentInput& in, Color32& out) {
  const float cutoff = in.material ? in.material->GetFloat("_Cutoff") : 0.0f;
  const std::uint8_t alpha = in.mainTexture ? TextureSampler::Sample(*in.mainTexture, in.u, in.v).a : 255;
  // Strict comparison: a cutoff of 0.5 drops alpha 127 and keeps 128, and a cutoff of 0 still
  // drops alpha 0.
  if (static_cast<float>(alpha) <= cutoff * 255.0f) return false;
  out = kWhite32;
  return true;
}

}  // namespace engine
