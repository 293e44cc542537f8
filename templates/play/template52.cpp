/*
 * Sets up the hair salon at its first frame and restores bought tools once, at the first frame
 * step. After that it serves the others: strands add themselves to `hair` and ask which tool owns
 * the collider touching them, the dryer asks for the mean strand position, and the tools share one
 * audio source. `unlockedDraggablesList` starts empty, is filled from the stored purchases and is
 * extended by tools bought later.
 */
#include "templates/play/template52.h"

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/math/color.h"
#include "engine/object.h"
#include "engine/slicing/slicing_controller.h"
#include "templates/play/purchased_draggables.h"
#include "templates/play/template52_layer.h"
#include "templates/play/template52_tool.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template52);

void Template52::Describe(engine::ComponentBuilder<Template52>& d) {
  d.Field("show_cut_trail", &Template52::show_cut_trail)
      .Field("tools", &Template52::tools)
      .Field("scissors_force", &Template52::scissors_force);
}

void Template52::OnFirstFrame() {
  Template::OnFirstFrame();
  engine::Engine& e = engine::Engine::Current();
  if (auto* controller = e.FindComponentOfType<engine::slicing::SlicingController>()) {
    controller->linearTrail.force = scissors_force;
    // A hidden trail still cuts: it is drawn fully transparent.
    if (!show_cut_trail)
      for (const auto& handle : controller->linearTrail.trailRenderers)
        if (engine::TrailRenderer* trail = handle.get()) {
          trail->startColor = engine::Color(1, 1, 1, 0);
          trail->endColor = engine::Color(1, 1, 1, 0);
        }
  }
  if (auto* source = object().GetComponent<engine::AudioSource>())
    audioSource = source->HandleAs<engine::AudioSource>();
  unlockedDraggablesList.clear();
  restored_ = false;
}

void Template52::OnFrame() {
  Template::OnFrame();
  // The engine starts every component that became active before a frame's hooks run, so at the
  // template's first frame step the tools of the scene have had their first frame and made their
  // locks.
  if (!restored_) {
    restored_ = true;
    RestorePurchases();
  }
}

void Template52::RestorePurchases() {
  // The read must come first, since the locks to lift are picked by the list; with nothing bought,
  // no lock is touched.
  PurchasedDraggables::Read(sceneID, unlockedDraggablesList, "Template52");
  if (!unlockedDraggablesList.empty()) PurchasedDraggables::LiftLocks<Template52Tool>(unlockedDraggablesList);
}

Template52Tool* Template52::FindTool(const engine::Transform& toolTransform) const {
  // Matches by transform address, so a collider on a child object of a tool finds nothing.
  for (const auto& handle : tools)
    if (Template52Tool* tool = handle.get(); tool && &tool->transform() == &toolTransform) return tool;
  return nullptr;
}

std::optional<engine::Vector2> Template52::GetHairCenter() const {
  float x = 0, y = 0;
  int count = 0;
  for (const auto& handle : hair)
    if (const Template52Layer* strand = handle.get()) {
      const engine::Vector3 at = strand->transform().position();
      x += at.x;
      y += at.y;
      ++count;
    }
  // Strands at (0, 2) and (4, 4) give (2, 3); with none left the division below would be by zero.
  if (count == 0) return std::nullopt;
  return engine::Vector2(x / static_cast<float>(count), y / static_cast<float>(count));
}

void Template52::PlaySound(const std::shared_ptr<engine::AudioClip>& audioClip) {
  engine::AudioSource* source = audioSource.get();
  // Tools ask for their action sound at every overlap step. Refusing while the source plays lets a
  // clip finish instead of restarting; a different clip asked for meanwhile is dropped, not
  // queued.
  if (!audioClip || !source || source->isPlaying()) return;
  source->clip = audioClip;
  source->loop = false;
  source->Play();
}

void Template52::StopSound() {
  if (engine::AudioSource* source = audioSource.get(); source && source->isPlaying()) source->Stop();
}

}  // namespace Vantor
