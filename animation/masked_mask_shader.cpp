/*
 * Registers a sprite shader by name and cuts fragments by their horizontal texture coordinate
 * before handing the rest to the engine's sprite fragment.
 */
#include "animation/masked_mask_shader.h"

#include "engine/render/builtin_shaders.h"
#include "engine/render/material.h"
#include "engine/render/shader_registry.h"

namespace {

// Present from load time; EnsureRegistered puts it back after the registry was reset.
const bool kRegisteredAtLoad = (MaskedMaskShader::EnsureRegistered(), true);

}  // namespace

void MaskedMaskShader::EnsureRegistered() {
  if (engine::ShaderRegistry::Find(kName)) return;
  engine::ShaderRegistry::Register(kName, &MaskedMaskShader::Fragment, engine::BlendMode::AlphaBlend,
                                   engine::kRenderQueueTransparent);
}

bool MaskedMaskShader::Fragment(const engine::FragmentInput& in, engine::Color32& out) {
  const float fill = in.material ? in.material->GetFloat(kFill) : 0.0f;
  // With fill 0.25, u = 0.2 is drawn and u = 0.3 is dropped; the negated test also drops a value
  // that is not a number.
  if (!(in.u <= fill)) return false;
  return engine::SpriteFragment(in, out);
}
