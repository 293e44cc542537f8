/*
 * Draws a text as quads in the world. layout() keeps a TextLayout in text units and rebuilds it
 * when a value in Key or the font's atlas changes. Render and bounds() both use that layout and
 * the matrix from TextToWorld, so the box matches the drawn text. The transform and characterSize
 * come in only through that matrix, so moving or scaling the text needs no new layout.
 */
#include "engine/text/text_mesh.h"

#include "engine/component_registry.h"
#include "engine/object.h"
#include "engine/render/material.h"
#include "engine/render/render_view.h"
#include "engine/render/texture2d.h"
#include "engine/text/font.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(TextMesh);

void TextMesh::Describe(ComponentBuilder<TextMesh>& d) {
  d.Field("text", &TextMesh::text)
      .Field("font", &TextMesh::font)
      .Field("fontSize", &TextMesh::fontSize)
      .Field("bold", &TextMesh::bold)
      .Field("characterSize", &TextMesh::characterSize)
      .Field("lineSpacing", &TextMesh::lineSpacing)
      .Field("anchor", &TextMesh::anchor)
      .Field("alignment", &TextMesh::alignment)
      .Field("richText", &TextMesh::richText)
      .Field("color", &TextMesh::color);
}

// The static is created on first use and shared by the text meshes without a material; being
// static, it can be returned by reference.
const std::shared_ptr<Material>& TextMesh::sharedMaterial() const {
  static const std::shared_ptr<Material> standard = std::make_shared<Material>("Sprites/Default");
  return material_ ? material_ : standard;
}

// The default font is fetched once and kept, while an assigned font takes precedence.
std::shared_ptr<Font> TextMesh::ResolvedFont() {
  if (font) return font;
  if (!defaultFont_) defaultFont_ = Font::Default();
  return defaultFont_;
}

const TextLayout& TextMesh::layout() {
  const std::shared_ptr<Font> f = ResolvedFont();
  // A field that affects the layout must be in Key too, or changing it leaves the old layout in
  // place. The font's raw pointer is only compared; the layout's own reference keeps that font
  // alive, so its address cannot be reused meanwhile.
  Key key{text, f.get(), fontSize, bold, lineSpacing, anchor, alignment, richText, color};
  if (built_ && key == key_ && !layout_.IsStale()) return layout_;
  TextSettings s;
  s.font = f;
  s.fontSize = fontSize;
  s.bold = bold;
  s.color = color;
  s.lineSpacing = lineSpacing;
  s.richText = richText;
  s.horizontalOverflow = HorizontalWrapMode::Overflow;
  s.verticalOverflow = VerticalWrapMode::Overflow;
  s.alignment = static_cast<TextAnchor>(static_cast<int>(alignment));  // upper row, same column
  const float w = TextLayout::PreferredWidth(text, s);
  const float h = TextLayout::PreferredHeight(text, s);
  // Places the box so that the anchor lies at the origin: a text of 40 by 20 with MiddleCenter
  // starts at (-20, -10), and with UpperLeft at (0, -20).
  s.rect = Rect(-w * HorizontalFactor(anchor), -h * (1.0f - VerticalFactor(anchor)), w, h);
  layout_.Build(text, s);
  key_ = std::move(key);
  built_ = true;
  return layout_;
}

Matrix4x4 TextMesh::TextToWorld() const {
  return object().transform().localToWorldMatrix() *
         Matrix4x4::Scale(Vector3(characterSize, characterSize, characterSize));
}

Bounds TextMesh::bounds() const {
  const Transform& t = object().transform();
  // Measured without drawing: the box of the text around the anchor.
  TextMesh& self = const_cast<TextMesh&>(*this);
  // This may rebuild the cached layout, which is why constness is cast away.
  const TextLayout& l = self.layout();
  if (l.lines().empty()) return Bounds(t.position(), Vector3(0, 0, 0));
  const float w = l.width(), h = l.height();
  const float x0 = -w * HorizontalFactor(anchor), y0 = -h * (1.0f - VerticalFactor(anchor));
  const Matrix4x4 m = TextToWorld();
  // All four corners are needed, since under rotation any of them can be the outermost.
  Bounds out(m.MultiplyPoint3x4(Vector3(x0, y0, 0)), Vector3(0, 0, 0));
  out.Encapsulate(m.MultiplyPoint3x4(Vector3(x0 + w, y0, 0)));
  out.Encapsulate(m.MultiplyPoint3x4(Vector3(x0, y0 + h, 0)));
  out.Encapsulate(m.MultiplyPoint3x4(Vector3(x0 + w, y0 + h, 0)));
  return out;
}

void TextMesh::Render(RenderView& view) {
  if (!view.list || text.empty()) return;
  const TextLayout& l = layout();
  if (!l.font() || l.glyphs().empty()) return;
  const Material& material = *sharedMaterial();
  // Taken after layout(), which may have added glyphs to the atlas.
  const RasterState state = Rasterizer::StateFor(material, l.font()->atlas().get());
  if (!state.shader) return;
  const Matrix4x4 toPixels = view.worldToPixels * TextToWorld();
  for (const TextLayout::GlyphQuad& q : l.glyphs()) {
    RasterVertex v[4];
    // Corners run bottom-left, bottom-right, top-right, top-left, so triangles 0-1-2 and 0-2-3
    // share a diagonal and fill the quad.
    const float xs[4] = {q.x0, q.x1, q.x1, q.x0};
    const float ys[4] = {q.y0, q.y0, q.y1, q.y1};
    const float us[4] = {q.u0, q.u1, q.u1, q.u0};
    const float vs[4] = {q.v0, q.v0, q.v1, q.v1};
    for (int i = 0; i < 4; ++i) {
      const Vector3 p = toPixels.MultiplyPoint3x4(Vector3(xs[i], ys[i], 0));
      v[i] = RasterVertex{p.x, p.y, us[i], vs[i], q.color};
    }
    view.list->Add(v[0], v[1], v[2], state);
    view.list->Add(v[0], v[2], v[3], state);
  }
}

}  // namespace engine
