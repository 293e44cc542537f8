/*
 * Steps through a skeleton's animations or, without a valid skeleton, a movie clip's frames. Init
 * binds the object and arms the playback, SetInitValues picks the source and its frame count, and
 * PlayCurrentFrame moves on by one. Skeletons count in currentFrame, clips in the timeline frame;
 * both number from 1 and wrap through Next.
 */
#include "animation/scripted_animations/animation_change_frame.h"

#include "engine/animation/skeleton_data.h"
#include "engine/object.h"

namespace Kestrova::ScriptedAnimations {

SCRIPTED_ANIMATION_REGISTER(Animation_change_frame, "Kestrova.ScriptedAnimations.Animation_change_frame");

void Animation_change_frame::Init(engine::Handle<engine::Object> mainTransform,
                                  engine::Handle<engine::Renderer> mainRenderer) {
  MakeFrame(AnimationFrame::Mode::TIMELINE);
  SetMainTransform(std::move(mainTransform));
  SetMainRenderer(std::move(mainRenderer));
  if (!isPlaying()) {
    // Binding only arms the playback: the step belongs to the start that follows.
    m_arming = true;
    StartPlayback(true);
    m_arming = false;
  }
  SetInitValues();
}

void Animation_change_frame::SetInitValues() {
  engine::Object* owner = m_mainTransform.get();
  // Cleared first, so that binding to an object with neither source keeps nothing from the
  // previous one.
  m_totalFrames = 0;
  skeletonAnimation = {};
  m_externalAnimation = {};
  if (owner) {
    auto* skeletal = owner->GetComponent<engine::SkeletonAnimation>();
    if (skeletal && skeletal->valid() && skeletal->skeletonDataAsset) {
      skeletonAnimation = skeletal->HandleAs<engine::SkeletonAnimation>();
      m_totalFrames = skeletal->animationCount();
    } else if (IMovieClipImitator* clip = IMovieClipImitator::Find(*owner)) {
      // Casts from the clip interface across to its component to get a handle; the result is not
      // checked, so every implementer must be a component.
      m_externalAnimation = dynamic_cast<engine::Component*>(clip)->handle();
      m_totalFrames = clip->totalFrames();
      clip->gotoAndStop(1);
    }
  }
  frame().SetFrame(1);
}

void Animation_change_frame::Animate(float deltaTime, bool force) {
  // An unforced call does nothing, however much time has passed.
  if (force) ScriptedAnimation::Animate(deltaTime, force);
}

int Animation_change_frame::Next(int from) const {
  int next = from + (inverted() ? -1 : 1);
  // With 5 frames, 5 is followed by 1, and inverted, 1 is followed by 5.
  if (next < 1) next = m_totalFrames;
  if (next > m_totalFrames) next = 1;
  return next;
}

void Animation_change_frame::PlayCurrentFrame(float) {
  if (m_arming) return;
  AnimationFrame& f = frame();
  if (auto* skeletal = skeletonAnimation.get(); skeletal && skeletal->valid()) {
    currentFrame = Next(currentFrame);
    skeletal->loop = true;
    // Frames count from 1 and the skeleton's animations from 0, hence the minus one.
    if (const engine::SkeletonAnimationData* data = skeletal->GetAnimation(currentFrame - 1))
      skeletal->SetAnimation(0, data->name, true);
    return;
  }
  // A skeleton steps on every call that gets here, the timeline only once its completed value
  // reaches 1.
  if (f.completed() >= 1) f.SetFrame(Next(f.frame()));
}

}  // namespace Kestrova::ScriptedAnimations
