#pragma once

#include <memory>
#include <string>

#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/render/renderer.h"
#include "engine/text/text_anchor.h"
#include "engine/text/text_layout.h"

namespace engine {

class Font;
class Material;

// Horizontal alignment of the lines of a text mesh among themselves.
enum class TextAlignment { Left = 0, Center = 1, Right = 2 };

// Text in the world, drawn with its font's atlas like a sprite (sorting layer and order included).
// The text is laid out at `fontSize` without wrapping (see TextLayout) and scaled so that one pixel
// of the font size is `characterSize` world units; `anchor` is the point of the text's box at the
// object's origin. A text mesh without a font uses the game's default font (Font::Default).
// Inline sprite tags keep their room but draw nothing.
class TextMesh : public Renderer {
  ENGINE_BUILTIN_CLASS(TextMesh, Renderer)

 public:
  std::string text;
  std::shared_ptr<Font> font;
  int fontSize = 16;
  bool bold = false;
  float characterSize = 0.1f;
  float lineSpacing = 1.0f;
  TextAnchor anchor = TextAnchor::UpperLeft;
  TextAlignment alignment = TextAlignment::Left;
  bool richText = true;
  Color color = Color::White();

  static void Describe(ComponentBuilder<TextMesh>& d);

  // The shared standard sprite material unless one was set; it is drawn with the font's atlas.
  const std::shared_ptr<Material>& sharedMaterial() const;
  void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

  // The layout for the current fields, in the text's own units (pixels of the font size, the anchor
  // at the origin). Rebuilt when a field or the font's atlas changed.
  const TextLayout& layout();
  Bounds bounds() const override;
  void Render(RenderView& view) override;

 private:
  struct Key {
    std::string text;
    const Font* font = nullptr;
    int fontSize = 0;
    bool bold = false;
    float lineSpacing = 0;
    TextAnchor anchor = TextAnchor::UpperLeft;
    TextAlignment alignment = TextAlignment::Left;
    bool richText = false;
    Color color;
    bool operator==(const Key&) const = default;
  };

  std::shared_ptr<Font> ResolvedFont();
  Matrix4x4 TextToWorld() const;

  std::shared_ptr<Material> material_;
  std::shared_ptr<Font> defaultFont_;
  TextLayout layout_;
  Key key_;
  bool built_ = false;
};

}  // namespace engine
