/*
 * Turns an object's rectangle into a coloured quad and animates a tint kept apart from that
 * colour. BuildMesh empties the mesh and calls the virtual PopulateMesh, so subclasses replace the
 * shape while modifiers still run after it, in component order. The fade calls with a duration
 * just set state; OnFrame then moves the tint along each frame until the fade ends.
 */
#include "engine/ui/graphic.h"

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/render/material.h"
#include "engine/render/texture2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_mesh.h"
#include "engine/ui/ui_mesh_modifier.h"

namespace engine {

void Graphic::Describe(ComponentBuilder<Graphic>& d) {
  d.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

RectTransform& Graphic::rectTransform() const {
  // Adds the transform when the object lacks one; OnCreate calls this just for that effect.
  RectTransform* rt = GetComponent<RectTransform>();
  if (!rt) rt = object().AddComponent<RectTransform>();
  return *rt;
}

void Graphic::OnCreate() { rectTransform(); }

void Graphic::PopulateMesh(UiMesh& mesh) {
  const Rect r = rectTransform().rect();
  mesh.AddQuad(r.xMin(), r.yMin(), r.xMax(), r.yMax(), 0, 0, 1, 1, color);
}

void Graphic::BuildMesh(UiMesh& mesh) {
  mesh.Clear();
  PopulateMesh(mesh);
  for (const auto& c : object().components())
    if (auto* m = dynamic_cast<UiMeshModifier*>(c.get()); m && c->isActiveAndEnabled()) m->ModifyMesh(mesh);
}

const Texture* Graphic::mainTexture() const { return &WhiteTexture(); }

const std::shared_ptr<Material>& Graphic::material() const {
  static const std::shared_ptr<Material> standard = std::make_shared<Material>("Sprites/Default");
  return material_ ? material_ : standard;
}

bool Graphic::HitsLocalPoint(const Vector2& p) const {
  const Rect r = rectTransform().rect();
  // Half-open, so of two rectangles sharing an edge a point on that edge hits one, not both.
  return p.x >= r.xMin() && p.x < r.xMax() && p.y >= r.yMin() && p.y < r.yMax();
}

const Texture& Graphic::WhiteTexture() {
  static const std::shared_ptr<Texture2D> white = [] {
    auto t = std::make_shared<Texture2D>(1, 1);
    t->filterMode = FilterMode::Point;
    t->SetPixel32(0, 0, Color32(255, 255, 255, 255));
    t->Apply();
    return t;
  }();
  return *white;
}

void Graphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha) {
  Color to = target;
  if (!useAlpha) to.a = tint_.a;
  // Written as a negation so that NaN also ends here; past it the duration is above 0 and OnFrame
  // can divide by it.
  if (!(duration > 0)) {
    tint_ = to;
    fading_ = false;
    return;
  }
  // Starting from the current tint lets a fade that interrupts another go on without a jump.
  fadeFrom_ = tint_;
  fadeTo_ = to;
  fadeDuration_ = duration;
  fadeElapsed_ = 0;
  fadeUnscaled_ = ignoreTimeScale;
  fading_ = true;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  Color to = tint_;
  to.a = alpha;
  CrossFadeColor(to, duration, ignoreTimeScale, true);
}

void Graphic::OnFrame() {
  if (!fading_) return;
  const Time& time = Engine::Current().time();
  fadeElapsed_ += fadeUnscaled_ ? time.unscaledDeltaTime : time.deltaTime;
  const float t = fadeElapsed_ / fadeDuration_;
  tint_ = Color::Lerp(fadeFrom_, fadeTo_, t);
  if (t >= 1) fading_ = false;
}

}  // namespace engine
