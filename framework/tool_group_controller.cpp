/*
 * Keeps one tool group active at a time and decides when the player may go on. A tool touching a
 * drawing layer calls ClearAllLayers, which wipes the other groups and starts a routine that
 * measures the new layer by rendering it and counting red pixels. Enough paint reveals the next
 * button, whose click saves the group number and then passes on the group's masks.
 * `activeToolGroup` links these steps and is -1 until a tool is used.
 */
#include "framework/tool_group_controller.h"

#include <cmath>

#include "animation/persistant_draw_materials.h"
#include "core/saved_data.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/engine_startup.h"
#include "engine/log.h"
#include "engine/render/graphics.h"
#include "framework/tool.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(ToolGroupController);

engine::Handle<ToolGroupController> ToolGroupController::instance;

ENGINE_ON_STARTUP_RESET(&ToolGroupController::ResetForTests);

std::string ToolGroupController::FacepaintKey(const std::string& girlName) {
  return "Selected" + girlName + "Facepaint";
}

void ToolGroupController::OnFirstFrame() {
  instance = HandleAs<ToolGroupController>();
  if (auto* button = nextButton.get()) {
    auto me = HandleAs<ToolGroupController>();
    // The button's earlier action is kept and runs first. The handle guards against the button
    // outliving this controller, which would leave a plain `this` dangling.
    button->onClick = [previous = std::move(button->onClick), me]() {
      if (previous) previous();
      if (auto* self = me.get()) {
        self->SaveFacepaintSelection();
        self->CombineMasks();
      }
    };
    button->object().SetActive(false);
  }
  tools.clear();
  // The list is built once, so a tool created later is neither erased on a group switch nor
  // included in the masks.
  for (auto* tool : engine::Engine::Current().FindComponentsOfType<Tool>()) tools.push_back(tool->HandleAs<Tool>());
}

void ToolGroupController::ClearAllLayers(int group, const engine::Handle<DrawLayer>& relatedLayer,
                                         const engine::Handle<Tool>& active) {
  // Returning here also leaves a running paint check undisturbed, so its one-second wait is not
  // restarted by each new overlap.
  if (group == activeToolGroup) return;
  if (auto* button = nextButton.get()) button->object().SetActive(false);
  // The old routine must stop first: it would go on measuring the previous group's layer and could
  // show the button for it.
  checkRoutine.Stop();
  checkRoutine = StartRoutine(CheckIfDrawnOnLayer(relatedLayer, active));
  activeToolGroup = group;
  for (const auto& handle : tools) {
    const Tool* tool = handle.get();
    if (!tool || tool->toolGroup == activeToolGroup) continue;
    if (auto* layer = tool->relatedLayer.get()) layer->EraseWholeLayer();
  }
}

engine::Routine ToolGroupController::CheckIfDrawnOnLayer(engine::Handle<DrawLayer> layer,
                                                         engine::Handle<Tool> activeTool) {
  while (activeTool && activeTool->active) {
    co_await engine::WaitSeconds{CHECK_INTERVAL};
    // The tool may have been released or removed during the wait. Leaving the loop here hands over
    // to the measurement below, so paint added since the last check still counts.
    if (!activeTool || !activeTool->active) break;
    if (const DrawLayer* l = layer.get()) MeasureLayer(*l);
  }
  if (const DrawLayer* l = layer.get()) MeasureLayer(*l);
}

bool ToolGroupController::MeasureLayer(const DrawLayer& layer) {
  engine::Camera* camera = layer.completionCamera.get();
  if (!camera) {
    engine::Engine::Current().log().Warning("ToolGroupController: layer " + layer.object().name() +
                                            " has no completion camera");
    return false;
  }
  const auto image = RTImage(*camera);
  if (!image) return false;
  // Exactly "more than the share": whole numbers, no rounding of the share.
  const auto pixels = static_cast<std::size_t>(image->width()) * static_cast<std::size_t>(image->height());
  // A 256 by 256 image has 65536 pixels: 655 painted ones give 65500, which is not enough, while
  // 656 give 65600 and pass.
  const bool painted = CountPainted(*image) * 100 > pixels * PAINTED_PERCENT;
  if (painted)
    if (auto* button = nextButton.get()) button->object().SetActive(true);
  return painted;
}

std::size_t ToolGroupController::CountPainted(const engine::Texture2D& image) {
  // Red above 0.1 of full scale, on the byte scale.
  const int threshold = static_cast<int>(std::floor(PAINTED_RED * 255.0f));
  std::size_t count = 0;
  for (const auto& c : image.GetPixels32())
    if (c.r > threshold) ++count;
  return count;
}

void ToolGroupController::CombineMasks() {
  // No group has been used yet, so there is nothing to combine.
  if (activeToolGroup == -1) return;
  std::vector<std::shared_ptr<engine::Texture2D>> masks;
  for (const auto& handle : tools) {
    const Tool* tool = handle.get();
    if (!tool || tool->toolGroup != activeToolGroup) continue;
    const DrawLayer* layer = tool->relatedLayer.get();
    const engine::Camera* camera = layer ? layer->cam.get() : nullptr;
    const auto& target = camera ? camera->targetTexture() : nullptr;
    if (!target) {
      engine::Engine::Current().log().Warning("ToolGroupController: tool " + tool->object().name() +
                                              " has no layer texture to combine");
      // A tool without a usable texture is skipped, so the masks can be fewer than the group's
      // tools, or even none.
      continue;
    }
    masks.push_back(duplicateTexture(*target));
  }
  if (auto* materials = PersistantDrawMaterials::instance.get()) materials->CombineAndSaveMasks(masks);
}

void ToolGroupController::SaveFacepaintSelection() {
  Kestrova::SavedData::SetInt(FacepaintKey(girlName), activeToolGroup);
}

std::shared_ptr<engine::Texture2D> ToolGroupController::duplicateTexture(const engine::RenderTexture& source) {
  const int w = source.width();
  const int h = source.height();
  // ReadPixels reads from the active render texture, so the source is copied to a temporary one
  // that is made active. The earlier active texture is put back before the temporary is released,
  // so that a released texture is never left active.
  const auto previous = engine::RenderTexture::active();
  auto temporary = engine::RenderTexture::GetTemporary(w, h, 0);
  engine::Graphics::Blit(source, temporary);
  engine::RenderTexture::SetActive(temporary);
  auto copy = std::make_shared<engine::Texture2D>(w, h);
  copy->ReadPixels(0, 0, w, h, 0, 0);
  copy->Apply();
  engine::RenderTexture::SetActive(previous);
  engine::RenderTexture::ReleaseTemporary(temporary);
  return copy;
}

std::shared_ptr<engine::Texture2D> ToolGroupController::RTImage(engine::Camera& camera) {
  const auto& target = camera.targetTexture();
  if (!target) {
    engine::Engine::Current().log().Warning("ToolGroupController: camera " + camera.object().name() +
                                            " renders to no texture");
    return nullptr;
  }
  // The active render texture is shared by all drawing code, so it is remembered here and restored
  // after the read-back. The camera has to render before the read, or the image would show an
  // older state of the layer.
  const auto previous = engine::RenderTexture::active();
  engine::RenderTexture::SetActive(target);
  camera.Render();
  auto image = std::make_shared<engine::Texture2D>(target->width(), target->height());
  image->ReadPixels(0, 0, target->width(), target->height(), 0, 0);
  image->Apply();
  engine::RenderTexture::SetActive(previous);
  return image;
}

}  // namespace Vantor
