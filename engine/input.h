#pragma once

#include <array>
#include <set>
#include <vector>

namespace engine {

// Keys and buttons. Escape is also the device's Back key. Mouse0..Mouse6 are the mouse buttons
// 0..6 (GetKey(KeyCode::Mouse0) == GetMouseButton(0)).
enum class KeyCode {
  None,
  Backspace, Tab, Return, Escape, Space, Delete,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  UpArrow, DownArrow, RightArrow, LeftArrow,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  Menu,
  Mouse0, Mouse1, Mouse2, Mouse3, Mouse4, Mouse5, Mouse6,
};

inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Mouse6) + 1;
inline constexpr int kMouseButtonCount = 7;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// How the device itself is held, as its sensors tell (not the screen's orientation). The numbers
// are fixed: code compares them as stored.
enum class DeviceOrientation {
  Unknown = 0,
  Portrait = 1,
  PortraitUpsideDown = 2,
  LandscapeLeft = 3,
  LandscapeRight = 4,
  FaceUp = 5,
  FaceDown = 6,
};

// One finger on the screen in this frame. Positions in screen pixels, origin bottom-left.
struct Touch {
  int fingerId = 0;
  float x = 0;
  float y = 0;
  float deltaX = 0;  // movement since the previous frame
  float deltaY = 0;
  TouchPhase phase = TouchPhase::Began;
  float deltaTime = 0;  // Moved / Ended: seconds since the touch last changed; else 0
  int tapCount = 1;     // 2 for a quick second tap at the same place, and so on
};

struct PointerPosition {
  float x = 0;
  float y = 0;
};

// Per-frame input. The host (or a test) injects transitions at any time between engine steps;
// BeginFrame, called by the engine at the start of each step, turns them into this frame's state.
// Transitions are queued, never merged: a key pressed and released between two steps is down in
// one frame and up in the next, and a finger tapped between two steps Begins in one frame and Ends
// in the next. Main thread only.
class Input {
 public:
  // ---- Host side ----
  void PressKey(KeyCode key);
  void ReleaseKey(KeyCode key);
  // A finger at (x, y) in screen pixels: down puts it on the screen (or moves it), !down lifts it
  // there. Lifting an unknown finger does nothing.
  void SetPointer(int id, float x, float y, bool down);
  void ReleasePointer(int id);  // lifts the finger where it was last seen
  void CancelPointer(int id);   // the system took the finger away (phase Canceled)
  void SetMousePosition(float x, float y);
  void SetMouseButton(int button, bool down);
  // Scroll of the next frame (added up until then).
  void SetScrollDelta(float x, float y);
  // Drops every queued transition and all state (nothing held, no touches); keeps the options.
  void Reset();

  // ---- Engine side ----
  // deltaTime (seconds) is the frame time; it drives tap counting and Touch::deltaTime.
  void BeginFrame(float deltaTime);

  // ---- Queries of this frame ----
  bool GetKey(KeyCode key) const;
  bool GetKeyDown(KeyCode key) const;
  bool GetKeyUp(KeyCode key) const;
  bool GetMouseButton(int button) const;
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;
  PointerPosition mousePosition() const { return mousePosition_; }
  PointerPosition mouseScrollDelta() const { return scroll_; }
  bool anyKey() const;      // some key or mouse button held
  bool anyKeyDown() const;  // some key or mouse button went down this frame

  int touchCount() const { return static_cast<int>(touches_.size()); }
  // Throws std::out_of_range for an index outside 0..touchCount()-1.
  const Touch& GetTouch(int index) const;
  const std::vector<Touch>& touches() const { return touches_; }

  // When false, a finger that goes down while another is on the screen is ignored until lifted.
  bool multiTouchEnabled = true;
  // When true, the first finger drives mouse button 0 and the mouse position.
  bool simulateMouseWithTouches = true;
  // A tap that begins within this time (s) and distance (px) of the previous tap's end counts on.
  float multiTapTime = 0.5f;
  float multiTapDistance = 40.0f;

  // The device's physical orientation, set by the host or by tests (Reset keeps it).
  DeviceOrientation deviceOrientation = DeviceOrientation::Unknown;

 private:
  struct KeyEvent {
    KeyCode key;
    bool down;
  };
  enum class PointerKind { Down, Move, Up, Cancel };
  struct PointerEvent {
    int id;
    float x, y;
    PointerKind kind;
  };
  struct Tracked {
    Touch touch;
    float startX = 0, startY = 0;  // position reported in the previous frame
    float sinceChange = 0;
    bool begun = false, ended = false;
  };

  void QueuePointer(int id, float x, float y, PointerKind kind);
  void ProcessPointers();
  void SimulateMouse();
  void ProcessKeys();
  Tracked* FindTracked(int id);

  // Queued by the host, consumed by BeginFrame.
  std::vector<KeyEvent> pendingKeys_;
  std::vector<PointerEvent> pendingPointers_;
  std::vector<std::pair<int, PointerPosition>> hostFingers_;  // fingers down as injected
  PointerPosition pendingMouse_;
  PointerPosition pendingScroll_;

  // This frame.
  std::array<bool, kKeyCodeCount> held_{};
  std::array<bool, kKeyCodeCount> down_{};
  std::array<bool, kKeyCodeCount> up_{};
  PointerPosition mousePosition_;
  PointerPosition scroll_;
  std::vector<Tracked> tracked_;  // in the order the fingers went down
  std::vector<Touch> touches_;
  std::set<int> ignoredFingers_;
  int mouseFinger_ = -1;

  float time_ = 0;
  bool hasLastTap_ = false;
  float lastTapTime_ = 0;
  PointerPosition lastTapPos_;
  int lastTapCount_ = 0;
};

}  // namespace engine
