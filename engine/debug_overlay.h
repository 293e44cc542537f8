#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine_module.h"
#include "engine/handle.h"
#include "engine/math/color.h"
#include "engine/math/color32.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/render/rasterizer.h"
#include "engine/text/text_anchor.h"

namespace engine {

class Component;
class Engine;
class Font;
class Material;

// A corner of an overlay quad: screen pixels with the origin at the bottom-left corner (as the
// screen's own coordinates), and its colour.
struct OverlayVertex {
  Vector2 position;
  Color32 color;
};

// How a debug label is drawn.
struct DebugLabelStyle {
  int fontSize = 14;
  bool bold = false;
  Color textColor = Color::White();
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wordWrap = false;
  bool richText = false;
};

// Immediate-mode drawing over the finished frame: labels and boxes asked for during a frame are
// drawn onto the screen after every camera has rendered, then forgotten. Rectangles are in screen
// pixels with the origin at the top-left corner and y growing downwards. Drawers registered for a
// component run at that point every frame while their component is active and enabled (and may ask
// for labels and boxes themselves); they go away with their component.
class DebugOverlay : public EngineModule {
 public:
  using Drawer = std::function<void(DebugOverlay& overlay)>;

  explicit DebugOverlay(Engine& engine);
  ~DebugOverlay() override;

  // After the cameras.
  int order() const override { return 2000; }
  void OnRender() override;

  void Label(const Rect& rect, std::string_view text, const DebugLabelStyle& style = {});
  void Box(const Rect& rect, const Color& color);
  // Vertex-coloured, alpha-blended quads, four corners each (triangles 0-1-2 and 0-2-3), drawn
  // before this frame's labels and boxes. A count that is not a multiple of four drops the rest.
  void Quads(std::span<const OverlayVertex> corners);
  // The size a label needs on one line.
  Vector2 CalcSize(std::string_view text, const DebugLabelStyle& style = {});

  int AddDrawer(Handle<Component> owner, Drawer draw);
  void RemoveDrawer(int id);

  // The font of the labels; the game's default font (Font::Default) unless set.
  void SetFont(std::shared_ptr<Font> font) { font_ = std::move(font); }
  const std::shared_ptr<Font>& font();

  // Requests waiting for this frame's drawing.
  std::size_t pendingCount() const { return commands_.size() + quads_.size() / 4; }
  // This frame's quad corners, until they are drawn.
  const std::vector<OverlayVertex>& pendingQuads() const { return quads_; }

 private:
  struct Command {
    Rect rect;
    std::string text;  // empty: a box
    DebugLabelStyle style;
    Color color;
  };
  struct Entry {
    int id;
    Handle<Component> owner;
    Drawer draw;
  };

  Engine& engine_;
  std::shared_ptr<Font> font_;
  bool fontMissing_ = false;
  std::vector<Command> commands_;
  std::vector<OverlayVertex> quads_;
  std::vector<Entry> drawers_;
  int nextId_ = 1;
  DrawList list_;
  std::unique_ptr<Material> material_;
};

}  // namespace engine
