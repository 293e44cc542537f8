/*
 * Collects labels, boxes and quads as requests and draws them over the finished screen in
 * OnRender. That method runs the registered drawers first, since they may add requests, then lays
 * out the text, turns the requests into triangles in list_ and hands the list to the rasterizer.
 * Label and box rectangles count from the top of the screen and are flipped here, while quads
 * already count from the bottom. The queues are emptied once their triangles are built.
 */
#include "engine/debug_overlay.h"

#include <algorithm>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/render/color_bytes.h"
#include "engine/render/material.h"
#include "engine/render/render_context.h"
#include "engine/render/texture2d.h"
#include "engine/screen.h"
#include "engine/text/font.h"
#include "engine/text/text_layout.h"

namespace engine {

DebugOverlay::DebugOverlay(Engine& engine)
    : engine_(engine), material_(std::make_unique<Material>("Sprites/Default")) {}

DebugOverlay::~DebugOverlay() = default;

const std::shared_ptr<Font>& DebugOverlay::font() {
  // Remembers a failed lookup so that later calls do not ask for the default font again. A font
  // given through SetFont is still used, as font_ is tested first.
  if (!font_ && !fontMissing_) {
    font_ = Font::Default();
    fontMissing_ = !font_;
  }
  return font_;
}

void DebugOverlay::Label(const Rect& rect, std::string_view text, const DebugLabelStyle& style) {
  // An empty text marks a box in commands_, so an empty label must not be queued.
  if (text.empty()) return;
  commands_.push_back({rect, std::string(text), style, style.textColor});
}

void DebugOverlay::Box(const Rect& rect, const Color& color) { commands_.push_back({rect, {}, {}, color}); }

void DebugOverlay::Quads(std::span<const OverlayVertex> corners) {
  // Integer division drops the rest: 10 corners give 10 / 4 * 4 = 8, which is two quads.
  quads_.insert(quads_.end(), corners.begin(), corners.begin() + static_cast<std::ptrdiff_t>(corners.size() / 4 * 4));
}

Vector2 DebugOverlay::CalcSize(std::string_view text, const DebugLabelStyle& style) {
  TextSettings s;
  s.font = font();
  s.fontSize = style.fontSize;
  s.bold = style.bold;
  s.richText = style.richText;
  s.horizontalOverflow = HorizontalWrapMode::Overflow;
  return Vector2(TextLayout::PreferredWidth(text, s), TextLayout::PreferredHeight(text, s));
}

int DebugOverlay::AddDrawer(Handle<Component> owner, Drawer draw) {
  const int id = nextId_++;
  drawers_.push_back({id, std::move(owner), std::move(draw)});
  return id;
}

void DebugOverlay::RemoveDrawer(int id) {
  std::erase_if(drawers_, [id](const Entry& e) { return e.id == id; });
}

void DebugOverlay::OnRender() {
  std::erase_if(drawers_, [](const Entry& e) { return !e.owner; });
  // A drawer may add or remove drawers, which would invalidate a loop over drawers_ itself. With
  // the copy, one added now first runs at the next OnRender, and one removed now may still run
  // this time.
  const std::vector<Entry> drawers = drawers_;
  for (const Entry& e : drawers) {
    // Asked again because an earlier drawer may have destroyed this owner.
    Component* owner = e.owner.get();
    if (!owner || !owner->isActiveAndEnabled()) continue;
    try {
      e.draw(*this);
    } catch (...) {
      engine_.ReportException("DebugOverlay drawer", std::current_exception());
    }
  }
  if (commands_.empty() && quads_.empty()) return;

  RenderContext& context = RenderContext::Current();
  context.SetScreenSize(engine_.screen().width, engine_.screen().height);
  ColorBuffer& screen = context.screen();
  const float height = static_cast<float>(screen.height);
  // Lay every label out first: a glyph added to the atlas may move the texture coordinates of the
  // labels before it, which are then laid out again.
  std::vector<TextLayout> layouts(commands_.size());
  // Runs parallel to commands_, and is kept so that a stale layout can be rebuilt with the same
  // settings.
  std::vector<TextSettings> settings(commands_.size());
  for (std::size_t i = 0; i < commands_.size(); ++i) {
    const Command& c = commands_[i];
    if (c.text.empty() || !font()) continue;
    TextSettings& s = settings[i];
    s.font = font_;
    s.fontSize = c.style.fontSize;
    s.bold = c.style.bold;
    s.color = c.style.textColor;
    s.alignment = c.style.alignment;
    s.richText = c.style.richText;
    s.horizontalOverflow = c.style.wordWrap ? HorizontalWrapMode::Wrap : HorizontalWrapMode::Overflow;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    // Moves the origin from the top to the bottom: on a screen 720 high, y 10 and height 20 give a
    // bottom edge at 720 - 10 - 20 = 690.
    s.rect = Rect(c.rect.x, height - c.rect.y - c.rect.height, c.rect.width, c.rect.height);
    layouts[i].Build(c.text, s);
  }
  for (std::size_t i = 0; i < commands_.size(); ++i)
    if (layouts[i].IsStale()) layouts[i].Build(commands_[i].text, settings[i]);

  list_.Clear();
  const RasterState boxState = Rasterizer::StateFor(*material_, nullptr);
  if (boxState.shader)
    for (std::size_t i = 0; i + 3 < quads_.size(); i += 4) {
      const auto corner = [&](std::size_t k) {
        const OverlayVertex& v = quads_[i + k];
        return RasterVertex{v.position.x, v.position.y, 0, 0, v.color};
      };
      list_.Add(corner(0), corner(1), corner(2), boxState);
      list_.Add(corner(0), corner(2), corner(3), boxState);
    }
  quads_.clear();
  for (std::size_t i = 0; i < commands_.size(); ++i) {
    const Command& c = commands_[i];
    if (c.text.empty()) {
      // Without a shader no box can be drawn, so the loop ends; the queue is still cleared below.
      if (!boxState.shader) break;
      // Top-left screen rectangle to the buffer's bottom-left pixels.
      const Rect box(c.rect.x, height - c.rect.y - c.rect.height, c.rect.width, c.rect.height);
      const Color32 colour = ToColor32(c.color);
      const RasterVertex a{box.x, box.y, 0, 0, colour}, b{box.xMax(), box.y, 0, 0, colour},
          d{box.xMax(), box.yMax(), 0, 0, colour}, e{box.x, box.yMax(), 0, 0, colour};
      list_.Add(a, b, d, boxState);
      list_.Add(a, d, e, boxState);
      continue;
    }
    if (!layouts[i].font()) continue;
    // Labels sample their font's glyph atlas, so they need another state than the boxes, which
    // have no texture.
    const RasterState state = Rasterizer::StateFor(*material_, layouts[i].font()->atlas().get());
    if (!state.shader) break;
    for (const TextLayout::GlyphQuad& q : layouts[i].glyphs()) {
      const RasterVertex a{q.x0, q.y0, q.u0, q.v0, q.color}, b{q.x1, q.y0, q.u1, q.v0, q.color},
          d{q.x1, q.y1, q.u1, q.v1, q.color}, e{q.x0, q.y1, q.u0, q.v1, q.color};
      list_.Add(a, b, d, state);
      list_.Add(a, d, e, state);
    }
  }
  commands_.clear();
  Rasterizer raster(screen);
  raster.Draw(list_);
  list_.Clear();
}

}  // namespace engine
