#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"

namespace engine {

class Material;
class RectTransform;
class Texture;
struct UiMesh;

// The base of what a canvas draws: a mesh over the object's rectangle, tinted by `color`. Drawn in
// hierarchy order (later siblings on top). `raycastTarget` makes it take pointer hits inside its
// rectangle. Cross-fades animate a tint multiplied with `color`, so `color` itself stays as set.
class Graphic : public Component {
  ENGINE_BUILTIN_CLASS(Graphic, Component)

 public:
  Color color = Color::White();
  bool raycastTarget = true;

  static void Describe(ComponentBuilder<Graphic>& d);

  RectTransform& rectTransform() const;
  // The mesh in the object's space: PopulateMesh, then every UiMeshModifier on the object.
  void BuildMesh(UiMesh& mesh);
  virtual void PopulateMesh(UiMesh& mesh);
  // What the mesh samples (a white texel when nothing).
  virtual const Texture* mainTexture() const;
  const std::shared_ptr<Material>& material() const;
  void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }
  // Whether a point in the object's space hits it (inside the rectangle by default).
  virtual bool HitsLocalPoint(const Vector2& local) const;

  // Fades the tint to `target` over `duration` seconds (at once for 0). Without `useAlpha` the
  // tint's alpha is kept; with `ignoreTimeScale` unscaled time drives it.
  void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha);
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
  const Color& tint() const { return tint_; }

  static const Texture& WhiteTexture();

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  std::shared_ptr<Material> material_;
  Color tint_ = Color::White();
  Color fadeFrom_ = Color::White();
  Color fadeTo_ = Color::White();
  float fadeDuration_ = 0;
  float fadeElapsed_ = 0;
  bool fading_ = false;
  bool fadeUnscaled_ = false;
};

}  // namespace engine
