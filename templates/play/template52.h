#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/handle.h"
#include "engine/math/vector2.h"
#include "engine/transform.h"
#include "framework/template.h"

namespace Vantor {

class Template52Layer;
class Template52Tool;

// The hair salon: a head of strands (`Template52Layer`) worked on with dragged hair tools
// (`Template52Tool`): a comb, a dryer, scissors (cutting through the scene's slicing controller), a
// shaper and a resetter. Tools bought with coins or an ad are remembered per scene. It has no end
// of its own; the scene ends through the template base (its next button, say).
class Template52 : public Template {
  ENGINE_CLASS(Template52, Template)

 public:
  bool show_cut_trail = false;
  std::vector<engine::Handle<Template52Tool>> tools;
  // Every strand, added by the strand at its first frame; strands that are gone stay and are skipped.
  std::vector<engine::Handle<Template52Layer>> hair;
  engine::Handle<engine::AudioSource> audioSource;
  float scissors_force = 10;
  std::vector<int> unlockedDraggablesList;

  static void Describe(engine::ComponentBuilder<Template52>& d);

  // The first entry of `tools` on that transform, or null.
  Template52Tool* FindTool(const engine::Transform& toolTransform) const;
  // The mean position (x and y) of the strands still there; none when no strand is left.
  std::optional<engine::Vector2> GetHairCenter() const;
  // Plays the clip once on `audioSource` unless it is still playing something.
  void PlaySound(const std::shared_ptr<engine::AudioClip>& audioClip);
  void StopSound();

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  void RestorePurchases();

  bool restored_ = false;
};

}  // namespace Vantor
