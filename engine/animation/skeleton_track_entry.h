#pragma once

#include <memory>

#include "engine/animation/skeleton_data.h"
#include "engine/callback_list.h"

namespace engine {

// One animation set or queued on a track of a skeleton's animation state.
struct SkeletonTrackEntry {
  int trackIndex = 0;
  const SkeletonAnimationData* animation = nullptr;
  bool loop = false;
  // Queued entries: the time of the entry before on its track at which this one starts.
  float delay = 0;
  // Time on the track since the entry started (not wrapped).
  float trackTime = 0;
  float timeScale = 1;
  float mixDuration = 0;
  float mixTime = 0;
  std::shared_ptr<SkeletonTrackEntry> next;
  std::shared_ptr<SkeletonTrackEntry> mixingFrom;

  CallbackList<SkeletonTrackEntry&> Start, Complete, End;
  CallbackList<SkeletonTrackEntry&, const SkeletonEventData&> Event;

  // The time in the animation: wrapped when looping, held at the end otherwise.
  float animationTime() const;
  bool IsComplete() const { return animation && trackTime + 1e-6f >= animation->duration; }

  // Internal state of the animation state.
  bool started = false;
  bool ended = false;
  bool fresh = true;
  long long setFrame = -1;
};

}  // namespace engine
