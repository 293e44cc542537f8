#pragma once

#include "engine/math/vector2.h"
#include "engine/tween/tween.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace Kestrova::Subscription::UI {

// The club's one motion: 0.35 s, eased in and out along a sine.
constexpr float kScreenMoveTime = 0.35f;
// Screens and popups slide in from this many screen heights below.
constexpr float kSlideInScreens = 2.1f;

// Moves a rectangle's anchored position, tied to its object.
engine::Tween& MoveAnchored(engine::RectTransform& rect, const engine::Vector2& to, float time = kScreenMoveTime);
// Fades a canvas group's alpha, tied to its object.
engine::Tween& FadeGroup(engine::CanvasGroup& group, float to, float time = kScreenMoveTime);
// Puts the rectangle 2.1 screen heights below its place and slides it up to (0, 0).
engine::Tween& SlideInFromBelow(engine::RectTransform& rect);
// The anchored position 2.1 screen heights below the screen.
engine::Vector2 BelowTheScreen();

}  // namespace Kestrova::Subscription::UI
