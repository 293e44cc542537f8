/*
 * Stores shader properties in small name-value lists that are searched linearly, and stamps
 * changes with numbers from one process-wide counter. Property setters go through Put and then
 * Touch; getters go through Lookup, which gives null for a missing name so that the getter can
 * supply its default. The main texture and tint are also mirrored in members, and the shader
 * pointer is cached per registry generation.
 */
#include "engine/render/material.h"

#include <algorithm>
#include <atomic>

#include "engine/render/shader_registry.h"

namespace engine {
namespace {

std::atomic<std::uint64_t> latestMaterialChange{0};

template <typename List, typename T>
void Put(List& list, const std::string& name, T value) {
  for (auto& p : list) {
    if (p.name == name) {
      p.value = std::move(value);
      return;
    }
  }
  list.push_back({name, std::move(value)});
}

template <typename List>
auto Lookup(const List& list, const std::string& name) -> decltype(&list.front().value) {
  for (const auto& p : list) {
    if (p.name == name) return &p.value;
  }
  return nullptr;
}

}  // namespace

Material::Material(std::string shaderName) : shaderName_(std::move(shaderName)) { Touch(); }

// fetch_add returns the old value, so the first change gets 1. Relaxed order is enough for unique
// numbers, as the increment itself is atomic.
void Material::Touch() { changeVersion_ = latestMaterialChange.fetch_add(1, std::memory_order_relaxed) + 1; }

void Material::ForEachTexture(const std::function<void(const Texture&)>& f) const {
  // A name set to null stays in the list, so it is skipped here.
  for (const auto& p : textures_)
    if (p.value) f(*p.value);
}

void Material::SetShader(std::string shaderName) {
  shaderName_ = std::move(shaderName);
  // The cached pointer belongs to the old name; 0 makes shader() look again under any other
  // generation.
  cachedGeneration_ = 0;
  Touch();
}

const Shader* Material::shader() const {
  unsigned generation = ShaderRegistry::generation();
  // A missing shader is cached as null too, until the registry's generation changes.
  if (cachedGeneration_ != generation) {
    cachedShader_ = ShaderRegistry::Find(shaderName_);
    cachedGeneration_ = generation;
  }
  return cachedShader_;
}

int Material::renderQueue() const {
  if (renderQueue_ >= 0) return renderQueue_;
  const Shader* s = shader();
  return s ? s->renderQueue : kRenderQueueTransparent;
}

void Material::SetTexture(const std::string& name, std::shared_ptr<Texture> texture) {
  // Has to copy before the move below empties `texture`.
  if (name == "_MainTex") mainTexture_ = texture;
  Put(textures_, name, std::move(texture));
  Touch();
}

const std::shared_ptr<Texture>& Material::GetTexture(const std::string& name) const {
  static const std::shared_ptr<Texture> none;
  // The returned reference points into the list, so adding another texture name may invalidate it.
  auto* found = Lookup(textures_, name);
  return found ? *found : none;
}

void Material::SetColor(const std::string& name, const Color& color) {
  if (name == "_Color") {
    color_ = color;
    color32_ = ToColor32(color);
  }
  Put(colors_, name, color);
  Touch();
}

Color Material::GetColor(const std::string& name) const {
  auto* found = Lookup(colors_, name);
  return found ? *found : Color{1.0f, 1.0f, 1.0f, 1.0f};
}

void Material::SetFloat(const std::string& name, float value) {
  Put(floats_, name, value);
  Touch();
}

float Material::GetFloat(const std::string& name) const {
  auto* found = Lookup(floats_, name);
  return found ? *found : 0.0f;
}

void Material::SetVector(const std::string& name, const Vector4& value) {
  Put(vectors_, name, value);
  Touch();
}

Material::Vector4 Material::GetVector(const std::string& name) const {
  auto* found = Lookup(vectors_, name);
  return found ? *found : Vector4{0.0f, 0.0f, 0.0f, 0.0f};
}

// A texture property that was set to null still counts as present.
bool Material::HasProperty(const std::string& name) const {
  return Lookup(textures_, name) || Lookup(colors_, name) || Lookup(floats_, name) || Lookup(vectors_, name);
}

void Material::EnableKeyword(const std::string& keyword) {
  if (!IsKeywordEnabled(keyword)) keywords_.push_back(keyword);
  Touch();
}

void Material::DisableKeyword(const std::string& keyword) {
  keywords_.erase(std::remove(keywords_.begin(), keywords_.end(), keyword), keywords_.end());
  Touch();
}

bool Material::IsKeywordEnabled(const std::string& keyword) const {
  return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

}  // namespace engine
