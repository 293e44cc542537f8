/*
 * Advances the animations on a skeleton's tracks and reports their progress through callbacks.
 * Update moves each track's entry and hands over to queued ones, while Advance finds the ends,
 * events and attachment keys a step passes. Keys are collected there and reach a skeleton at the
 * next Apply. Callbacks may replace or clear entries in the middle of an update, so Begin raises a
 * change count that Advance watches, and Update looks at the track again after steps that can
 * raise callbacks.
 */
#include "engine/animation/skeleton_animation_state.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/animation/timeline_crossing.h"

namespace engine {

// With duration 2 and track time 5, a looping entry is at 1 and a non-looping one holds at 2. An
// animation without length stays at 0.
float SkeletonTrackEntry::animationTime() const {
  if (!animation || animation->duration <= 0) return 0;
  if (loop) return std::fmod(trackTime, animation->duration);
  return std::min(trackTime, animation->duration);
}

SkeletonAnimationState::SkeletonAnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
  defaultMix = data_->defaultMix;
}

void SkeletonAnimationState::SetMix(const std::string& from, const std::string& to, float duration) {
  // Mixes have a direction: a duration set from one animation to another does not cover the way
  // back.
  mixes_[{from, to}] = duration;
}

float SkeletonAnimationState::GetMix(const SkeletonAnimationData* from, const SkeletonAnimationData* to) const {
  // With nothing to mix from, as on an empty track, there is no mix, whatever the default.
  if (!from || !to) return 0;
  auto it = mixes_.find({from->name, to->name});
  return it != mixes_.end() ? it->second : defaultMix;
}

std::shared_ptr<SkeletonTrackEntry> SkeletonAnimationState::NewEntry(int track, const SkeletonAnimationData& animation,
                                                                     bool loop, const SkeletonAnimationData* from) {
  auto entry = std::make_shared<SkeletonTrackEntry>();
  entry->trackIndex = track;
  // Points into the skeleton data without owning it, so the entry is usable as long as that data
  // lives.
  entry->animation = &animation;
  entry->loop = loop;
  entry->mixDuration = GetMix(from, &animation);
  return entry;
}

void SkeletonAnimationState::Begin(SkeletonTrackEntry& entry) {
  entry.started = true;
  // A fresh entry has not advanced yet; its first Advance therefore starts before time 0.
  entry.fresh = true;
  entry.setFrame = Now();
  // Counted before the callbacks run, so an Advance further up the call stack sees that an entry
  // was started.
  ++changes_;
  entry.Start.Raise(entry);
  Start.Raise(entry);
}

void SkeletonAnimationState::Finish(SkeletonTrackEntry& entry) {
  if (entry.ended) return;
  // Set before raising, so End comes once even if a callback leads back here for the same entry.
  entry.ended = true;
  entry.End.Raise(entry);
  End.Raise(entry);
}

void SkeletonAnimationState::RaiseComplete(SkeletonTrackEntry& entry) {
  entry.Complete.Raise(entry);
  Complete.Raise(entry);
}

std::shared_ptr<SkeletonTrackEntry> SkeletonAnimationState::SetAnimation(int track, const std::string& name, bool loop) {
  const SkeletonAnimationData* animation = data_->FindAnimation(name);
  if (!animation || track < 0) return nullptr;
  if (static_cast<int>(tracks_.size()) <= track) tracks_.resize(track + 1);
  std::shared_ptr<SkeletonTrackEntry> previous = tracks_[track];
  auto entry = NewEntry(track, *animation, loop, previous ? previous->animation : nullptr);
  if (previous) {
    // Queued entries that will no longer get their turn still raise End.
    for (auto q = previous->next; q; q = q->next) Finish(*q);
    previous->next.reset();
    // An entry still fading out from an earlier change is ended now, so the new mix has a single
    // predecessor.
    if (previous->mixingFrom) Finish(*previous->mixingFrom);
    previous->mixingFrom.reset();
    // With a mix the previous entry lives on inside the new one, and Update raises its End when
    // the mix has passed.
    if (entry->mixDuration > 0 && previous->started) entry->mixingFrom = previous;
    else Finish(*previous);
  }
  // The track is switched before Begin, so Start callbacks already find the new entry through
  // GetCurrent.
  tracks_[track] = entry;
  Begin(*entry);
  return entry;
}

std::shared_ptr<SkeletonTrackEntry> SkeletonAnimationState::AddAnimation(int track, const std::string& name, bool loop,
                                                                         float delay) {
  const SkeletonAnimationData* animation = data_->FindAnimation(name);
  if (!animation || track < 0) return nullptr;
  if (static_cast<int>(tracks_.size()) <= track) tracks_.resize(track + 1);
  // On an empty track the entry starts, and raises Start, at once; the delay then holds back its
  // time in Update.
  if (!tracks_[track]) {
    auto entry = SetAnimation(track, name, loop);
    entry->delay = std::max(delay, 0.0f);
    return entry;
  }
  SkeletonTrackEntry* last = tracks_[track].get();
  while (last->next) last = last->next.get();
  auto entry = NewEntry(track, *animation, loop, last->animation);
  if (delay <= 0) {
    const float duration = last->animation->duration;
    if (duration > 0) {
      // Counts the passes up to the end of the current one. Looping with duration 2 at track time
      // 5 gives 3 passes, so the end is at 6; a mix of 0.25 and a delay of 0 make the result 5.75.
      // A non-looping entry already past its end uses its track time instead of the duration.
      const float passes = last->loop ? 1 + std::floor(last->trackTime / duration) : 1;
      delay += std::max(duration * passes, last->loop ? 0.0f : last->trackTime) - entry->mixDuration;
    } else {
      // An entry without length has no end to wait for, so the next one is due right away.
      delay = last->trackTime;
    }
  }
  entry->delay = std::max(delay, 0.0f);
  last->next = entry;
  return entry;
}

std::shared_ptr<SkeletonTrackEntry> SkeletonAnimationState::GetCurrent(int track) const {
  if (track < 0 || track >= static_cast<int>(tracks_.size())) return nullptr;
  return tracks_[track];
}

void SkeletonAnimationState::ClearTrack(int track) {
  auto current = GetCurrent(track);
  if (!current) return;
  // The track is emptied first, so End callbacks see it as cleared; the local pointer keeps the
  // entry alive meanwhile.
  tracks_[track].reset();
  for (auto q = current->next; q; q = q->next) Finish(*q);
  if (current->mixingFrom) Finish(*current->mixingFrom);
  Finish(*current);
}

void SkeletonAnimationState::ClearTracks() {
  for (int i = 0; i < trackCount(); ++i) ClearTrack(i);
  tracks_.clear();
}

bool SkeletonAnimationState::Advance(int track, const std::shared_ptr<SkeletonTrackEntry>& entry, float delta,
                                     bool eventsToo) {
  const SkeletonAnimationData& animation = *entry->animation;
  // -1 lies before the start, so that marks at time 0 fall within the first step.
  const double from = entry->fresh ? -1.0 : entry->trackTime;
  const double to = static_cast<double>(entry->trackTime) + delta;
  entry->trackTime = static_cast<float>(to);
  entry->fresh = false;
  const unsigned long long changes = changes_;
  auto unchanged = [&] { return changes_ == changes; };
  const double length = animation.duration;
  // Each end of a pass completes before the marks of the next pass.
  int remaining = CrossedEnds(from, to, length, entry->loop);
  // The number of the next end to complete: at time 5 with length 2 it is 3, the end at time 6.
  // The small tolerance treats a time just short of an end as having reached it.
  long long nextEnd = (entry->loop && length > 0) ? static_cast<long long>(std::floor((std::max(from, 0.0) + 1e-6) / length)) + 1 : 1;
  auto completeUpTo = [&](long long cycle) {
    while (remaining > 0 && nextEnd <= cycle && unchanged()) {
      RaiseComplete(*entry);
      --remaining;
      ++nextEnd;
    }
    return unchanged();
  };
  if (eventsToo) {
    ForEachCrossedMark(
        static_cast<int>(animation.attachmentKeys.size()),
        [&](int i) { return static_cast<double>(animation.attachmentKeys[i].time); }, from, to, length, entry->loop,
        [&](int i) {
          // No skeleton is at hand here, so the key waits for Apply.
          pendingKeys_.push_back(&animation.attachmentKeys[i]);
          return true;
        });
    ForEachCrossedMark(
        static_cast<int>(animation.events.size()), [&](int i) { return static_cast<double>(animation.events[i].time); },
        from, to, length, entry->loop, [&](int i, long long cycle) {
          if (!completeUpTo(cycle)) return false;
          entry->Event.Raise(*entry, animation.events[i]);
          Event.Raise(*entry, animation.events[i]);
          return unchanged();
        });
    if (!unchanged()) return false;
  }
  // Raises the ends left over after the last event, without a limit on the cycle.
  completeUpTo(std::numeric_limits<long long>::max());
  // The playing entry must also still be on its track, which catches a callback that cleared the
  // track without starting another entry.
  return unchanged() && GetCurrent(track).get() == (eventsToo ? entry.get() : GetCurrent(track).get());
}

void SkeletonAnimationState::Update(float delta) {
  const long long now = Now();
  for (int track = 0; track < trackCount(); ++track) {
    auto entry = tracks_[track];
    if (!entry) continue;
    // An entry set during this frame waits for the next one. Outside a frame the clock gives -1
    // and nothing is held back.
    if (entry->setFrame == now && now >= 0) continue;
    float step = delta * timeScale * entry->timeScale;
    if (auto from = entry->mixingFrom) {
      from->mixTime += step;
      // `step` already contains the new entry's time scale, so it is divided out before the old
      // entry's own is applied: a step of 0.2 at scale 2 moves an old entry of scale 0.5 by 0.05.
      // The lower bound avoids dividing by zero.
      Advance(track, from, step * from->timeScale / std::max(entry->timeScale, 1e-6f), false);
      if (entry->mixingFrom == from && from->mixTime + 1e-6f >= entry->mixDuration) {
        entry->mixingFrom.reset();
        Finish(*from);
      }
      if (tracks_[track] != entry) continue;
    }
    if (entry->delay > 0 && !entry->next && entry->trackTime <= 0 && entry->fresh) {
      // A first entry added with a delay waits on its own track.
      entry->delay -= step;
      if (entry->delay > 0) continue;
      // What is left of the step after the wait is played: a delay of 0.3 and a step of 0.5 leave
      // 0.2.
      step = -entry->delay;
      entry->delay = 0;
    }
    if (!Advance(track, entry, step, true)) continue;
    // Hand over to queued entries whose start has come.
    for (int hops = 0; hops < 16; ++hops) {
      auto current = tracks_[track];
      auto next = current ? current->next : nullptr;
      if (!next || current->trackTime + 1e-6f < next->delay) break;
      // The time past the hand-over point goes to the next entry, so no time is lost: due at 2 and
      // reached at 2.3, it starts with 0.3.
      const float leftover = current->trackTime - next->delay;
      current->next.reset();
      tracks_[track] = next;
      if (next->mixDuration > 0) {
        next->mixingFrom = current;
      } else {
        Finish(*current);
      }
      Begin(*next);
      // Undoes the frame stamp from Begin, since a queued entry follows a running one and need not
      // wait a frame.
      next->setFrame = -2;
      if (tracks_[track] != next) break;
      if (!Advance(track, next, leftover * next->timeScale, true)) break;
    }
  }
}

void SkeletonAnimationState::Apply(Skeleton& skeleton) {
  // Keys go in the order they were collected, lower tracks first within an Update, so the last key
  // for a slot decides what it shows.
  for (const SkeletonAttachmentKey* key : pendingKeys_) {
    if (key->slot < 0 || key->slot >= static_cast<int>(skeleton.slots().size())) continue;
    skeleton.SetAttachment(skeleton.slots()[key->slot].name(), key->attachment);
  }
  pendingKeys_.clear();
}

}  // namespace engine
