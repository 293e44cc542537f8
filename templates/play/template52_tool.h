#pragma once

#include <memory>

#include "animation/particles_controller.h"
#include "engine/audio/audio_clip.h"
#include "engine/callback_list.h"
#include "engine/handle.h"
#include "engine/pointer/collider_pointer_listener.h"
#include "engine/pointer/pointer_exit_handler.h"
#include "engine/pointer/pointer_up_handler.h"
#include "framework/movable_tool.h"
#include "framework/tool_lock.h"

namespace Vantor {

class Template52;
class Template52Layer;

// A hair tool of the salon, dragged by the finger. While the finger is down its actions
// (`ToolMethods`) run on every strand its collider overlaps, once per physics step; the collider
// sits on the tool's own object. A tool locked with coins or an ad carries a lock badge and takes no
// drag until it is bought.
class Template52Tool : public MovableTool,
                       public engine::ColliderPointerListener,
                       public engine::PointerUpHandler,
                       public engine::PointerExitHandler {
  ENGINE_CLASS(Template52Tool, MovableTool)

 public:
  enum class GameState : int { ENABLED = 0, DISABLED = 1 };  // DISABLED: an unlock is under way

  GameState state = GameState::ENABLED;
  engine::Handle<Template52> template52;
  engine::Handle<ParticlesController> particles;  // may be empty
  std::shared_ptr<engine::AudioClip> sound_action;
  std::shared_ptr<engine::AudioClip> tool_sound;
  engine::CallbackList<Template52Layer&> ToolMethods;
  engine::Handle<ToolLock> draggableLock;

  static void Describe(engine::ComponentBuilder<Template52Tool>& d);

  void OnColliderReleased() override;
  void OnBeginDrag(engine::PointerEventData& event) override;
  void OnDrag(engine::PointerEventData& event) override;
  void OnEndDrag(engine::PointerEventData& event) override;
  void OnPointerUp(engine::PointerEventData& event) override;
  void OnPointerExit(engine::PointerEventData& event) override;

  // Remembers this tool as bought in the scene.
  void SavePurchases();

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;
};

}  // namespace Vantor
