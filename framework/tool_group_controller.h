#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "animation/draw_layer.h"
#include "engine/camera.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture2d.h"
#include "engine/routine.h"
#include "framework/play_obj.h"

namespace Vantor {

class Tool;

// The scene's coordinator of tools. Tools belong to numbered groups; using a tool of another group
// erases the layers of every other group and hides the next button until the new group's layer is
// painted over 1 %. Pressing the next button stores the chosen group for the character and hands the
// group's painted masks to the persistent draw materials.
class ToolGroupController : public engine::Component {
  ENGINE_CLASS(ToolGroupController, engine::Component)

 public:
  // Percent of painted pixels above which the next button shows.
  static constexpr std::size_t PAINTED_PERCENT = 1;
  // A pixel counts as painted when its red channel is above this.
  static constexpr float PAINTED_RED = 0.1f;
  // Seconds between paint checks while a tool is dragged.
  static constexpr float CHECK_INTERVAL = 1.0f;

  static engine::Handle<ToolGroupController> instance;  // the last controller to start

  engine::Handle<PlayObj> nextButton;
  std::string girlName;
  std::vector<engine::Handle<Tool>> tools;  // the scene's active tools, gathered at the first frame
  int activeToolGroup = -1;
  engine::RoutineHandle checkRoutine;

  static void Describe(engine::ComponentBuilder<ToolGroupController>& d) {
    d.Field("nextButton", &ToolGroupController::nextButton)
        .Field("girlName", &ToolGroupController::girlName)
        .Method("CombineMasks", &ToolGroupController::CombineMasks)
        .Method("SaveFacepaintSelection", &ToolGroupController::SaveFacepaintSelection);
  }

  // Makes the tool's group the active one: nothing when it already is; otherwise hides the next
  // button, restarts the paint check on the layer and erases the layers of the other groups' tools.
  void ClearAllLayers(int activeToolGroup, const engine::Handle<DrawLayer>& relatedLayer,
                      const engine::Handle<Tool>& active);
  // Checks the layer once a second while the tool is dragged, and once more when it is released.
  engine::Routine CheckIfDrawnOnLayer(engine::Handle<DrawLayer> layer, engine::Handle<Tool> activeTool);
  // Renders the layer's completion camera and shows the next button when over 1 % of it is painted.
  // Whether the layer counted as painted.
  bool MeasureLayer(const DrawLayer& layer);
  // Hands readable copies of the active group's masks to the persistent draw materials.
  void CombineMasks();
  // Stores the active group as the character's face-paint choice.
  void SaveFacepaintSelection();

  // The key of a character's face-paint choice.
  static std::string FacepaintKey(const std::string& girlName);
  // A readable copy of a render texture.
  static std::shared_ptr<engine::Texture2D> duplicateTexture(const engine::RenderTexture& source);
  // Renders the camera once into its target and reads the target back (none without a target).
  static std::shared_ptr<engine::Texture2D> RTImage(engine::Camera& camera);
  // How many pixels have a red channel above PAINTED_RED.
  static std::size_t CountPainted(const engine::Texture2D& image);

  static void ResetForTests() { instance.reset(); }

 protected:
  void OnFirstFrame() override;
};

}  // namespace Vantor
