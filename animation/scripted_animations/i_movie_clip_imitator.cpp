/*
 * Searches the components in their list order with a cross-cast, so the first match wins; the
 * returned pointer owns nothing.
 */
#include "animation/scripted_animations/i_movie_clip_imitator.h"

#include "engine/object.h"

namespace Kestrova::ScriptedAnimations {

IMovieClipImitator* IMovieClipImitator::Find(const engine::Object& object) {
  for (const auto& component : object.components())
    if (auto* clip = dynamic_cast<IMovieClipImitator*>(component.get())) return clip;
  return nullptr;
}

}  // namespace Kestrova::ScriptedAnimations
