/*
 * Merges mouse and touch into one position, read from the current engine on each call. Position()
 * keeps the last touch in static state shared by all callers.
 */
#include "framework/vantor_input.h"

#include "engine/application.h"
#include "engine/engine.h"
#include "engine/engine_startup.h"
#include "engine/input.h"

namespace Vantor {

engine::Vector3 VantorInput::lastPos{0, 0, 0};

ENGINE_ON_STARTUP_RESET(&VantorInput::ResetForTests);

engine::Vector3 VantorInput::Position() {
  engine::Engine& e = engine::Engine::Current();
  if (e.application().isEditor() || !e.application().touchSupported) return MousePosition();
  // Stored on each call with a finger down, so a touch that begins and ends between two calls
  // leaves no trace here.
  if (e.input().touchCount() > 0) lastPos = TouchPosition();
  return lastPos;
}

engine::Vector3 VantorInput::TouchPosition() {
  const engine::Input& input = engine::Engine::Current().input();
  if (input.touchCount() == 0) return lastPos;
  const engine::Touch& touch = input.GetTouch(0);
  return engine::Vector3(touch.x, touch.y, 0);
}

engine::Vector3 VantorInput::MousePosition() {
  const engine::PointerPosition p = engine::Engine::Current().input().mousePosition();
  return engine::Vector3(p.x, p.y, 0);
}

}  // namespace Vantor
