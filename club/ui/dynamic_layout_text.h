#pragma once

#include <string>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace Kestrova::Subscription::UI {

// A box that fits its text: a single line in a box of the minimum height while the text is narrower
// than `maxWidth`, else the text wraps at `maxWidth` and the box takes its height; padding on both.
// It lays out in its first frame and, after SetText, at once and once more in the next frame (the
// text's own size settles only after the box has its width). `regularText` picks which of the two
// text fields is the active one.
class DynamicLayoutText : public engine::Component {
  ENGINE_CLASS(DynamicLayoutText, engine::Component)

 public:
  engine::Handle<engine::RectTransform> rectTransform;
  bool regularText = true;
  engine::Handle<engine::Text> text;
  engine::Handle<engine::Text> richText;
  float maxWidth = 650;
  float minHeight = 65;
  engine::Vector2 padding;
  bool sizeUpdated = false;

  static void Describe(engine::ComponentBuilder<DynamicLayoutText>& d);

  engine::RectTransform* RectTransform() const { return rectTransform.get(); }
  engine::Text* Text() const { return text.get(); }
  engine::Text* RichText() const { return richText.get(); }
  // The text of the active component ("" without one).
  std::string MessageText() const;
  void SetText(const std::string& value);
  void SetColor(const engine::Color& color);
  engine::Color GetColor() const;
  engine::Vector2 GetPreferredSizeDelta() const;
  void UpdateLayout();

 protected:
  void OnFrame() override;

 private:
  engine::Text* Active() const { return regularText ? text.get() : richText.get(); }
};

}  // namespace Kestrova::Subscription::UI
