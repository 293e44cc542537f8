#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/color_bytes.h"
#include "engine/render/shader.h"

namespace engine {

class Texture;

// A shader (by name) with named properties: textures ("_MainTex", ...), colours ("_Color", ...),
// floats, vectors and keywords, and a render queue. Copying a material gives an independent copy of
// its properties (textures are shared, not copied): the per-renderer copy.
class Material {
 public:
  using Vector4 = std::array<float, 4>;

  explicit Material(std::string shaderName = "Sprites/Default");

  const std::string& shaderName() const { return shaderName_; }
  void SetShader(std::string shaderName);
  // The registered shader of that name, or null (a material whose shader is missing draws nothing).
  const Shader* shader() const;

  // The material's own queue when set, else its shader's (3000 without a shader).
  int renderQueue() const;
  void SetRenderQueue(int queue) {
    renderQueue_ = queue;
    Touch();
  }
  void ResetRenderQueue() {
    renderQueue_ = -1;
    Touch();
  }

  void SetTexture(const std::string& name, std::shared_ptr<Texture> texture);
  // Null when unset.
  const std::shared_ptr<Texture>& GetTexture(const std::string& name) const;
  void SetColor(const std::string& name, const Color& color);
  // White (1, 1, 1, 1) when unset.
  Color GetColor(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;  // 0 when unset
  void SetVector(const std::string& name, const Vector4& value);
  Vector4 GetVector(const std::string& name) const;  // zeros when unset
  void SetInt(const std::string& name, int value) { SetFloat(name, static_cast<float>(value)); }
  int GetInt(const std::string& name) const { return static_cast<int>(GetFloat(name)); }
  bool HasProperty(const std::string& name) const;

  // "_MainTex" and "_Color", kept aside as they are set so that drawing does not look them up.
  const std::shared_ptr<Texture>& mainTexture() const { return mainTexture_; }
  void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture("_MainTex", std::move(texture)); }
  Color color() const { return color_; }
  // "_Color" in bytes (the tint a draw uses).
  Color32 color32() const { return color32_; }
  void SetColor(const Color& color) { SetColor("_Color", color); }

  void EnableKeyword(const std::string& keyword);
  void DisableKeyword(const std::string& keyword);
  bool IsKeywordEnabled(const std::string& keyword) const;
  const std::vector<std::string>& enabledKeywords() const { return keywords_; }

  // Every change of a property takes a new number from one counter shared by all materials (a copy
  // keeps its original's), so equal numbers mean equal properties.
  std::uint64_t changeVersion() const { return changeVersion_; }
  // Calls `f` with each texture property that is set.
  void ForEachTexture(const std::function<void(const Texture&)>& f) const;

  std::string name;

 private:
  void Touch();

  template <typename T>
  struct Property {
    std::string name;
    T value;
  };

  std::string shaderName_;
  int renderQueue_ = -1;
  std::vector<Property<std::shared_ptr<Texture>>> textures_;
  std::vector<Property<Color>> colors_;
  std::vector<Property<float>> floats_;
  std::vector<Property<Vector4>> vectors_;
  std::vector<std::string> keywords_;
  std::shared_ptr<Texture> mainTexture_;
  Color color_{1.0f, 1.0f, 1.0f, 1.0f};
  Color32 color32_ = kWhite32;

  std::uint64_t changeVersion_ = 0;

  mutable const Shader* cachedShader_ = nullptr;
  mutable unsigned cachedGeneration_ = 0;
};

}  // namespace engine
