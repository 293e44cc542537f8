/*
 * Lays out and draws a graph's coloured bands with their value and time labels. SetSections fixes
 * the height and the value labels, SetSecondsToSave the time labels, and CreateLegend sets the
 * label template and runs both again. PopulateMesh walks the same bands in the same reverse order,
 * which keeps the rectangles in line with their labels.
 */
#include "devtools/performance/background_renderer.h"

#include <cmath>
#include <string>

#include "engine/component_registry.h"
#include "engine/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_mesh.h"

namespace Kestrova::PerformanceMonitor::Graph {

ENGINE_REGISTER_COMPONENT(BackgroundRenderer);

namespace {

// Puts a label's pivot at a local position of its parent, through its rectangle when it has one.
void PlaceLabel(engine::Text& label, float x, float y) {
  engine::RectTransform& rect = label.rectTransform();
  const engine::Vector3& p = label.transform().localPosition();
  // Moves the anchored position by the distance still missing, so the anchors need not be known
  // here: going from local x 10 to 25 adds 15.
  rect.SetAnchoredPosition(rect.anchoredPosition() + engine::Vector2(x - p.x, y - p.y));
}

}  // namespace

void BackgroundRenderer::Describe(engine::ComponentBuilder<BackgroundRenderer>& d) {
  d.Field("horizontalSection", &BackgroundRenderer::horizontalSection)
      .Field("textTemplate", &BackgroundRenderer::textTemplate)
      .Field("secondsToSave", &BackgroundRenderer::secondsToSave);
}

void BackgroundRenderer::SetSections(const std::vector<GraphVerticalSection>& list) {
  sections = list;
  int total = 0;
  for (const GraphVerticalSection& s : sections) total += s.size;
  rectTransform().SetSizeWithCurrentAnchors(1, static_cast<float>(total));

  int running = 0;
  // The first band is the top one, so walking backwards sums the heights from the bottom: sizes
  // 20, 30, 50 give upper edges at 50, 80 and 100.
  for (auto it = sections.rbegin(); it != sections.rend(); ++it) {
    running += it->size;
    // Clones the template only for a band without a label. The handle is kept in this object's own
    // copy of the bands, so when CreateLegend passes sections back in, labels made earlier are
    // used again.
    if (!it->textElement)
      if (engine::Text* model = textTemplate.get()) {
        engine::Handle<engine::Object> copy = engine::Instantiate(model->object(), &object());
        if (auto* text = copy ? copy->GetComponent<engine::Text>() : nullptr)
          it->textElement = text->HandleAs<engine::Text>();
      }
    engine::Text* label = it->textElement.get();
    if (!label) continue;
    const float labelHeight = label->rectTransform().rect().height;
    // Half the label's height comes off the band's upper edge: edge 50 and height 10 give y 45.
    PlaceLabel(*label, label->transform().localPosition().x, static_cast<float>(running) - labelHeight / 2);
    label->SetText(std::to_string(it->value));
  }
}

void BackgroundRenderer::SetSecondsToSave(float seconds) {
  secondsToSave = seconds;
  const std::size_t n = horizontalSection.size();
  if (n == 0) return;
  // The labels span one gap fewer than their number, and the 1 avoids dividing by 0 for a single
  // label. Four labels over 60 seconds and width 300 sit at x 0, 100, 200, 300 and read -60s,
  // -40s, -20s, -0s.
  const float steps = n > 1 ? static_cast<float>(n - 1) : 1.0f;
  const float width = rectTransform().rect().width;
  int placed = 0;
  for (const auto& entry : horizontalSection) {
    engine::Text* label = entry.get();
    if (!label) continue;
    const float x = static_cast<float>(placed) * width / steps;
    const float shown = secondsToSave - static_cast<float>(placed) * secondsToSave / steps;
    PlaceLabel(*label, x, label->transform().localPosition().y);
    label->SetText("-" + std::to_string(static_cast<int>(shown)) + "s");
    ++placed;
  }
}

void BackgroundRenderer::CreateLegend(engine::Text* templateLabel) {
  if (!templateLabel) return;
  textTemplate = templateLabel->HandleAs<engine::Text>();
  SetSections(sections);
  SetSecondsToSave(secondsToSave);
}

void BackgroundRenderer::PopulateMesh(engine::UiMesh& mesh) {
  index = 0;
  if (sections.empty()) return;
  const float width = rectTransform().rect().width;
  float y0 = 0;
  for (auto it = sections.rbegin(); it != sections.rend(); ++it) {
    const float y1 = y0 + static_cast<float>(it->size);
    // Indices count from the vertices already in the mesh. In a mesh that was empty, the second
    // band uses 4, 5, 6 and 6, 7, 4.
    const auto i = static_cast<std::uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back({engine::Vector2(0, y0), engine::Vector2(0, 0), it->color});
    mesh.vertices.push_back({engine::Vector2(0, y1), engine::Vector2(0, 1), it->color});
    mesh.vertices.push_back({engine::Vector2(width, y1), engine::Vector2(1, 1), it->color});
    mesh.vertices.push_back({engine::Vector2(width, y0), engine::Vector2(1, 0), it->color});
    mesh.indices.insert(mesh.indices.end(), {i, i + 1, i + 2, i + 2, i + 3, i});
    index += 4;
    y0 = y1;
  }
}

}  // namespace Kestrova::PerformanceMonitor::Graph
