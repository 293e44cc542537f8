/*
 * Turns a string and its style into glyph quads for the UI mesh and finds the link under a screen
 * point. Drawing and link lookup share one cached layout, rebuilt when the text, a setting or the
 * rectangle differs from the last build. The preferred sizes are computed separately and leave
 * that cache alone.
 */
#include "engine/ui/text.h"

#include "engine/object.h"
#include "engine/component_registry.h"
#include "engine/render/texture2d.h"
#include "engine/text/font.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/ui_mesh.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Text);

void Text::Describe(ComponentBuilder<Text>& d) {
  d.Field("text", &Text::text)
      .Field("font", &Text::font)
      .Field("fontSize", &Text::fontSize)
      .Field("bold", &Text::bold)
      .Field("alignment", &Text::alignment)
      .Field("horizontalOverflow", &Text::horizontalOverflow)
      .Field("verticalOverflow", &Text::verticalOverflow)
      .Field("lineSpacing", &Text::lineSpacing)
      .Field("supportRichText", &Text::supportRichText)
      .Method("SetText", &Text::SetText);
}

TextSettings Text::Settings() const {
  TextSettings s;
  // mainTexture makes the same fallback, so the glyph quads and the atlas come from the same font.
  s.font = font ? font : Font::Default();
  s.fontSize = fontSize;
  s.bold = bold;
  s.color = color;
  s.alignment = alignment;
  s.horizontalOverflow = horizontalOverflow;
  s.verticalOverflow = verticalOverflow;
  s.lineSpacing = lineSpacing;
  s.richText = supportRichText;
  s.rect = rectTransform().rect();
  return s;
}

// Each field filled in by Settings is compared here; a new one must be added to the comparison
// too, or changing it would leave the old layout in place. The returned reference is to the cached
// member, so a later rebuild changes what it shows.
const TextLayout& Text::layout() {
  const TextSettings s = Settings();
  const bool same = built_ && builtText_ == text && builtSettings_.font == s.font && builtSettings_.fontSize == s.fontSize &&
                    builtSettings_.bold == s.bold && builtSettings_.color == s.color &&
                    builtSettings_.alignment == s.alignment && builtSettings_.horizontalOverflow == s.horizontalOverflow &&
                    builtSettings_.verticalOverflow == s.verticalOverflow && builtSettings_.lineSpacing == s.lineSpacing &&
                    builtSettings_.richText == s.richText && builtSettings_.rect == s.rect;
  // The layout can report itself out of date even when the text and settings match.
  if (same && !layout_.IsStale()) return layout_;
  layout_.Build(text, s);
  builtText_ = text;
  builtSettings_ = s;
  built_ = true;
  return layout_;
}

void Text::PopulateMesh(UiMesh& mesh) {
  const TextLayout& l = layout();
  for (const TextLayout::GlyphQuad& q : l.glyphs()) {
    // Glyph colours are stored in steps of 0 to 255 and the mesh is given 0 to 1, so 255 becomes 1
    // and 51 becomes 0.2.
    const Color c(q.color.r / 255.0f, q.color.g / 255.0f, q.color.b / 255.0f, q.color.a / 255.0f);
    mesh.AddQuad(q.x0, q.y0, q.x1, q.y1, q.u0, q.v0, q.u1, q.v1, c);
  }
}

const Texture* Text::mainTexture() const {
  const std::shared_ptr<Font> f = font ? font : Font::Default();
  if (f && f->atlas()) return f->atlas().get();
  return Graphic::mainTexture();
}

float Text::preferredWidth() const { return TextLayout::PreferredWidth(text, Settings()); }
float Text::preferredHeight() const { return TextLayout::PreferredHeight(text, Settings()); }

// Returns an empty string when the point cannot be mapped into the rectangle, for example without
// an enabled canvas on this object or above it.
std::string Text::LinkAt(const Vector2& screen) {
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform(), screen, local)) return "";
  return layout().LinkAt(local);
}

}  // namespace engine
