#pragma once

#include <memory>
#include <string>

#include "engine/text/text_layout.h"
#include "engine/text/text_settings.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_layout_element.h"

namespace engine {

class Font;

// Text laid out in the rectangle (see TextLayout): font (the game's default font when unset), size,
// bold, alignment, wrapping and rich-text tags; `color` is the colour of untagged text. Its
// preferred width is the unwrapped width and its preferred height the height wrapped at the
// rectangle's width, both from the font's metrics. LinkAt answers which link is under a screen point.
class Text : public Graphic, public UiLayoutElement {
  ENGINE_BUILTIN_CLASS(Text, Graphic)

 public:
  std::string text;
  std::shared_ptr<Font> font;
  int fontSize = 14;
  bool bold = false;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  float lineSpacing = 1.0f;
  bool supportRichText = true;

  static void Describe(ComponentBuilder<Text>& d);

  void SetText(const std::string& value) { text = value; }
  // The layout for the current fields and rectangle (rebuilt when they or the font's atlas changed).
  const TextLayout& layout();
  // The id of the link under a screen point, "" for none.
  std::string LinkAt(const Vector2& screen);

  void PopulateMesh(UiMesh& mesh) override;
  const Texture* mainTexture() const override;
  float preferredWidth() const override;
  float preferredHeight() const override;

 private:
  TextSettings Settings() const;
  TextLayout layout_;
  std::string builtText_;
  TextSettings builtSettings_;
  bool built_ = false;
};

}  // namespace engine
