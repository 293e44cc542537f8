#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/skeleton.h"
#include "engine/animation/skeleton_track_entry.h"
#include "engine/callback_list.h"

namespace engine {

// The tracks of a skeleton's animations. Each track plays one entry and holds a queue after it; a
// queued entry starts when the entry before reaches the queued one's delay (for a delay of 0 or less:
// at the end of the entry before, less the mix, plus the delay). Entries raise Start, Event (as the
// animation passes an event's time, once per loop), Complete (at the end of the animation, once per
// loop) and End (when replaced or cleared); each raises the entry's callbacks, then the state's.
// Attachment keys set their slot's attachment as the animation passes them. An entry replaced with a
// mix keeps advancing (raising Complete only) until the mix has passed.
class SkeletonAnimationState {
 public:
  explicit SkeletonAnimationState(std::shared_ptr<const SkeletonData> data);

  // The frame number entries are set in (they do not advance in that frame); -1 when not in a frame.
  void SetFrameClock(std::function<long long()> clock) { frameClock_ = std::move(clock); }

  float timeScale = 1;
  float defaultMix = 0;
  void SetMix(const std::string& from, const std::string& to, float duration);
  float GetMix(const SkeletonAnimationData* from, const SkeletonAnimationData* to) const;

  // Replaces the track's entry and queue. Null (nothing changes) for an unknown animation.
  std::shared_ptr<SkeletonTrackEntry> SetAnimation(int track, const std::string& name, bool loop);
  std::shared_ptr<SkeletonTrackEntry> AddAnimation(int track, const std::string& name, bool loop, float delay);
  std::shared_ptr<SkeletonTrackEntry> GetCurrent(int track) const;
  int trackCount() const { return static_cast<int>(tracks_.size()); }
  void ClearTrack(int track);
  void ClearTracks();

  // Moves every track on by `delta` seconds (times timeScale and each entry's timeScale).
  void Update(float delta);
  // Applies the tracks' attachment keys at their current times to the skeleton (lower tracks first).
  void Apply(Skeleton& skeleton);

  CallbackList<SkeletonTrackEntry&> Start, Complete, End;
  CallbackList<SkeletonTrackEntry&, const SkeletonEventData&> Event;

 private:
  long long Now() const { return frameClock_ ? frameClock_() : -1; }
  std::shared_ptr<SkeletonTrackEntry> NewEntry(int track, const SkeletonAnimationData& animation, bool loop,
                                               const SkeletonAnimationData* from);
  void Begin(SkeletonTrackEntry& entry);
  void Finish(SkeletonTrackEntry& entry);
  // Moves an entry on; returns false when callbacks replaced the track's entry.
  bool Advance(int track, const std::shared_ptr<SkeletonTrackEntry>& entry, float delta, bool eventsToo);
  void RaiseComplete(SkeletonTrackEntry& entry);

  std::shared_ptr<const SkeletonData> data_;
  std::vector<std::shared_ptr<SkeletonTrackEntry>> tracks_;
  std::map<std::pair<std::string, std::string>, float> mixes_;
  std::function<long long()> frameClock_;
  // Attachment keys passed since the last Apply, in the order passed.
  std::vector<const SkeletonAttachmentKey*> pendingKeys_;
  unsigned long long changes_ = 0;
};

}  // namespace engine
