/*
 * Holds one process-wide table of shaders by name, filled with the built-in ones on first use.
 * Registration and Reset both go through Put, which advances the generation so that holders of
 * shader pointers can tell when to look them up again.
 */
#include "engine/render/shader_registry.h"

#include <map>
#include <memory>

#include "engine/render/builtin_shaders.h"

namespace engine {
namespace {

struct Registry {
  // Shaders are never moved once registered so that pointers handed out stay valid until replaced.
  std::map<std::string, std::unique_ptr<Shader>> shaders;
  unsigned generation = 1;

  void Put(Shader shader) {
    auto& slot = shaders[shader.name];
    // Replacing a shader destroys the old one, so pointers Find gave out for this name end here;
    // other shaders stay where they are.
    slot = std::make_unique<Shader>(std::move(shader));
    ++generation;
  }

  void AddBuiltins() {
    Put({"Sprites/Default", SpriteFragment, BlendMode::AlphaBlend, kRenderQueueTransparent});
    Put({"Sprites/Additive", SpriteFragment, BlendMode::Additive, kRenderQueueTransparent});
    Put({"Particles/Additive", SpriteFragment, BlendMode::Additive, kRenderQueueTransparent});
    Put({"Hidden/SpriteMask", SpriteMaskFragment, BlendMode::Replace, kRenderQueueTransparent});
  }
};

Registry& Instance() {
  static Registry registry = [] {
    Registry r;
    r.AddBuiltins();
    return r;
  }();
  return registry;
}

}  // namespace

void ShaderRegistry::Register(const std::string& name, FragmentFunction fragment, BlendMode blend,
                              int renderQueue) {
  // Only the first four members are given: span stays empty and readsAtItsCoordinate false. A
  // shader needing either uses the other overload.
  Instance().Put({name, std::move(fragment), blend, renderQueue});
}

void ShaderRegistry::Register(Shader shader) { Instance().Put(std::move(shader)); }

const Shader* ShaderRegistry::Find(const std::string& name) {
  auto& shaders = Instance().shaders;
  auto it = shaders.find(name);
  return it == shaders.end() ? nullptr : it->second.get();
}

unsigned ShaderRegistry::generation() { return Instance().generation; }

void ShaderRegistry::Reset() {
  Registry& r = Instance();
  r.shaders.clear();
  // Clearing alone leaves the generation as it was; putting the built-ins back advances it.
  r.AddBuiltins();
}

}  // namespace engine
