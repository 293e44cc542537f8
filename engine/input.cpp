/*
 * Turns transitions queued between steps into one consistent input state per frame. Host calls
 * append to pending queues, which BeginFrame drains: pointer events update the tracked fingers and
 * the touch list, the simulated mouse is derived from those, and its button changes join the key
 * queue, which is applied last. A second transition of the same finger or key goes back into its
 * queue for the next frame. Button and touch queries read the state BeginFrame left, so a new
 * transition shows no earlier than the following step.
 */
#include "engine/input.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

int Index(KeyCode key) { return static_cast<int>(key); }

// Guards the key arrays: a KeyCode cast from an arbitrary integer may lie outside them, and
// ProcessKeys indexes with queued keys unchecked.
bool ValidKey(KeyCode key) {
  int i = Index(key);
  return key != KeyCode::None && i > 0 && i < kKeyCodeCount;
}

KeyCode MouseKey(int button) { return static_cast<KeyCode>(Index(KeyCode::Mouse0) + button); }

bool ValidButton(int button) { return button >= 0 && button < kMouseButtonCount; }

}  // namespace

// ---------------------------------------------------------------- host side

void Input::PressKey(KeyCode key) {
  if (ValidKey(key)) pendingKeys_.push_back({key, true});
}

void Input::ReleaseKey(KeyCode key) {
  if (ValidKey(key)) pendingKeys_.push_back({key, false});
}

void Input::SetMouseButton(int button, bool down) {
  if (ValidButton(button)) pendingKeys_.push_back({MouseKey(button), down});
}

void Input::SetMousePosition(float x, float y) { pendingMouse_ = {x, y}; }

void Input::SetScrollDelta(float x, float y) {
  pendingScroll_.x += x;
  pendingScroll_.y += y;
}

void Input::QueuePointer(int id, float x, float y, PointerKind kind) {
  pendingPointers_.push_back({id, x, y, kind});
}

void Input::SetPointer(int id, float x, float y, bool down) {
  auto it = std::find_if(hostFingers_.begin(), hostFingers_.end(),
                         [id](const auto& f) { return f.first == id; });
  // hostFingers_ reflects the calls made so far, not the frame's touches, so a second call before
  // the next frame already counts as a Move.
  bool known = it != hostFingers_.end();
  if (down) {
    QueuePointer(id, x, y, known ? PointerKind::Move : PointerKind::Down);
    if (known) it->second = {x, y};
    else hostFingers_.push_back({id, {x, y}});
  } else if (known) {
    QueuePointer(id, x, y, PointerKind::Up);
    hostFingers_.erase(it);
  }
}

void Input::ReleasePointer(int id) {
  auto it = std::find_if(hostFingers_.begin(), hostFingers_.end(),
                         [id](const auto& f) { return f.first == id; });
  if (it == hostFingers_.end()) return;
  QueuePointer(id, it->second.x, it->second.y, PointerKind::Up);
  hostFingers_.erase(it);
}

void Input::CancelPointer(int id) {
  auto it = std::find_if(hostFingers_.begin(), hostFingers_.end(),
                         [id](const auto& f) { return f.first == id; });
  if (it == hostFingers_.end()) return;
  QueuePointer(id, it->second.x, it->second.y, PointerKind::Cancel);
  hostFingers_.erase(it);
}

// Assigning a fresh object clears the queues, held keys, clock and tap history at once. Options
// survive only because they are copied here, so a new public option needs its own line.
void Input::Reset() {
  Input fresh;
  fresh.multiTouchEnabled = multiTouchEnabled;
  fresh.simulateMouseWithTouches = simulateMouseWithTouches;
  fresh.multiTapTime = multiTapTime;
  fresh.multiTapDistance = multiTapDistance;
  fresh.deviceOrientation = deviceOrientation;
  *this = std::move(fresh);
}

// ---------------------------------------------------------------- frame

void Input::BeginFrame(float deltaTime) {
  time_ += deltaTime;
  down_.fill(false);
  up_.fill(false);

  // Touches reported as ended last frame are gone; the others start out stationary.
  std::erase_if(tracked_, [](const Tracked& t) {
    return t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled;
  });
  for (Tracked& t : tracked_) {
    t.startX = t.touch.x;
    t.startY = t.touch.y;
    t.sinceChange += deltaTime;
    t.begun = t.ended = false;
  }

  // The order matters: a simulated mouse overrides this position, needs the begun and ended flags
  // from ProcessPointers, and queues button changes that ProcessKeys must apply in the same frame.
  mousePosition_ = pendingMouse_;
  ProcessPointers();
  SimulateMouse();
  ProcessKeys();

  scroll_ = pendingScroll_;
  pendingScroll_ = {};
}

Input::Tracked* Input::FindTracked(int id) {
  for (Tracked& t : tracked_) {
    if (t.touch.fingerId == id) return &t;
  }
  return nullptr;
}

void Input::ProcessPointers() {
  // A finger gets at most one beginning or end per frame; its later events wait for the next
  // frame, in order, so that every phase is seen.
  std::vector<PointerEvent> deferred;
  std::set<int> waiting;

  for (const PointerEvent& e : pendingPointers_) {
    // Once one event of a finger is held back, its later ones are too; otherwise a new Down could
    // overtake a deferred Up.
    if (waiting.count(e.id)) {
      deferred.push_back(e);
      continue;
    }
    // An ignored finger's events are swallowed up to and including its lift; after that the id may
    // start a touch again.
    if (ignoredFingers_.count(e.id)) {
      if (e.kind == PointerKind::Up || e.kind == PointerKind::Cancel) ignoredFingers_.erase(e.id);
      continue;
    }
    Tracked* t = FindTracked(e.id);
    if (t && t->ended) {  // the finger comes back after ending in this frame
      waiting.insert(e.id);
      deferred.push_back(e);
      continue;
    }
    switch (e.kind) {
      case PointerKind::Down: {
        if (t) {  // already on the screen: a move
          t->touch.x = e.x;
          t->touch.y = e.y;
          break;
        }
        if (!multiTouchEnabled && !tracked_.empty()) {
          bool othersLeaving = std::all_of(tracked_.begin(), tracked_.end(),
                                           [](const Tracked& o) { return o.ended; });
          if (othersLeaving) {  // the only finger lifts this frame: begin in the next one
            waiting.insert(e.id);
            deferred.push_back(e);
          } else {
            ignoredFingers_.insert(e.id);
          }
          break;
        }
        Tracked fresh;
        fresh.touch.fingerId = e.id;
        fresh.touch.x = fresh.startX = e.x;
        fresh.touch.y = fresh.startY = e.y;
        fresh.begun = true;
        // The time counts from the end of the last tap, not its start. After a single tap that
        // ended at 2.0 s at (100, 100), a finger at 2.3 s at (110, 100) is 0.3 s and 10 px away,
        // within the defaults of 0.5 and 40, so its count is 2.
        bool counts = hasLastTap_ && time_ - lastTapTime_ <= multiTapTime &&
                      std::hypot(e.x - lastTapPos_.x, e.y - lastTapPos_.y) <= multiTapDistance;
        fresh.touch.tapCount = counts ? lastTapCount_ + 1 : 1;
        tracked_.push_back(fresh);
        break;
      }
      case PointerKind::Move:
        if (!t) break;
        t->touch.x = e.x;
        t->touch.y = e.y;
        break;
      case PointerKind::Up:
      case PointerKind::Cancel:
        if (!t) break;
        if (t->begun) {  // down and up between two steps: Began now, Ended next frame
          waiting.insert(e.id);
          deferred.push_back(e);
          break;
        }
        t->touch.x = e.x;
        t->touch.y = e.y;
        t->ended = true;
        // Set here because the loop below leaves the phase of an ended touch alone.
        t->touch.phase = e.kind == PointerKind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
        break;
    }
  }
  pendingPointers_ = std::move(deferred);

  touches_.clear();
  for (Tracked& t : tracked_) {
    Touch& touch = t.touch;
    bool moved = touch.x != t.startX || touch.y != t.startY;
    if (t.begun) {
      // Moves that arrive in the same frame as the Down are folded into the starting position: the
      // delta is zero now, and BeginFrame takes the new position as the next frame's start.
      touch.phase = TouchPhase::Began;
      touch.deltaX = touch.deltaY = 0;
      touch.deltaTime = 0;
      t.sinceChange = 0;
    } else {
      touch.deltaX = touch.x - t.startX;
      touch.deltaY = touch.y - t.startY;
      // sinceChange keeps growing through stationary frames: with frames of 0.02 s, two still ones
      // and then a move report about 0.06 s. An ended touch reports it even without moving.
      if (t.ended || moved) {
        touch.deltaTime = t.sinceChange;
        t.sinceChange = 0;
        if (!t.ended) touch.phase = TouchPhase::Moved;
      } else {
        touch.phase = TouchPhase::Stationary;
        touch.deltaTime = 0;
      }
    }
    if (touch.phase == TouchPhase::Ended) {
      hasLastTap_ = true;
      lastTapTime_ = time_;
      lastTapPos_ = {touch.x, touch.y};
      lastTapCount_ = touch.tapCount;
    } else if (touch.phase == TouchPhase::Canceled) {
      hasLastTap_ = false;
    }
    touches_.push_back(touch);
  }
}

void Input::SimulateMouse() {
  if (!simulateMouseWithTouches) {
    // Switching the option off during a touch has to release the button, or Mouse0 would stay held
    // with no finger to lift it.
    if (mouseFinger_ >= 0) {
      pendingKeys_.insert(pendingKeys_.begin(), {KeyCode::Mouse0, false});
      mouseFinger_ = -1;
    }
    return;
  }
  if (mouseFinger_ < 0) {
    for (const Tracked& t : tracked_) {
      // Only a finger beginning in this frame can become the mouse. If the first finger lifts
      // while a second stays down, the second does not take over.
      if (t.begun) {
        mouseFinger_ = t.touch.fingerId;
        // Placed at the front to take this frame's one Mouse0 transition, ahead of host events for
        // the same button still waiting.
        pendingKeys_.insert(pendingKeys_.begin(), {KeyCode::Mouse0, true});
        break;
      }
    }
  }
  if (mouseFinger_ < 0) return;
  const Tracked* t = FindTracked(mouseFinger_);
  if (!t) {  // cannot happen while the finger is tracked; be safe
    mouseFinger_ = -1;
    return;
  }
  // Also stored as pending, so the mouse stays where the finger lifted until the host sets another
  // position.
  mousePosition_ = pendingMouse_ = {t->touch.x, t->touch.y};
  if (t->ended) {
    pendingKeys_.insert(pendingKeys_.begin(), {KeyCode::Mouse0, false});
    mouseFinger_ = -1;
  }
}

void Input::ProcessKeys() {
  // At most one transition per key and frame; the rest wait, in order, for the next frames.
  std::vector<KeyEvent> deferred;
  std::array<bool, kKeyCodeCount> changed{};
  for (const KeyEvent& e : pendingKeys_) {
    int i = Index(e.key);
    // Press, release and press again, queued together for a free key, take three frames: down, up,
    // down.
    if (changed[i]) {
      deferred.push_back(e);
      continue;
    }
    if (held_[i] == e.down) continue;  // a press of a held key (or release of a free one)
    held_[i] = e.down;
    (e.down ? down_ : up_)[i] = true;
    changed[i] = true;
  }
  pendingKeys_ = std::move(deferred);
}

// ---------------------------------------------------------------- queries

bool Input::GetKey(KeyCode key) const { return ValidKey(key) && held_[Index(key)]; }
bool Input::GetKeyDown(KeyCode key) const { return ValidKey(key) && down_[Index(key)]; }
bool Input::GetKeyUp(KeyCode key) const { return ValidKey(key) && up_[Index(key)]; }

bool Input::GetMouseButton(int button) const {
  return ValidButton(button) && held_[Index(MouseKey(button))];
}
bool Input::GetMouseButtonDown(int button) const {
  return ValidButton(button) && down_[Index(MouseKey(button))];
}
bool Input::GetMouseButtonUp(int button) const {
  return ValidButton(button) && up_[Index(MouseKey(button))];
}

bool Input::anyKey() const { return std::any_of(held_.begin(), held_.end(), [](bool b) { return b; }); }
bool Input::anyKeyDown() const {
  return std::any_of(down_.begin(), down_.end(), [](bool b) { return b; });
}

const Touch& Input::GetTouch(int index) const {
  if (index < 0 || index >= touchCount())
    throw std::out_of_range("Input::GetTouch: index " + std::to_string(index) + " of " +
                            std::to_string(touchCount()) + " touches");
  return touches_[static_cast<std::size_t>(index)];
}

}  // namespace engine
