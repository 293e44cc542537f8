#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/screen.h"
#include "framework/play_obj.h"

namespace Vantor {

// The points where the scene road reaches the play objects' own behaviour, which lives with the play
// objects: their sounds, their end animations and carrying buttons away from display cutouts. The
// play objects' side sets every link when the library loads (UsePlayObjects); a test may replace a
// link, and an empty link is skipped (nothing plays, nothing is waited for, nothing moves).
struct SceneRoadLinks {
  // Plays one sound of a play object.
  static std::function<void(PlayObj& owner, PlayObj::ApixSound& sound)> playSound;
  // Starts a play object's end animations (its END slot unless it already plays, its custom end
  // animation).
  static std::function<void(PlayObj& obj)> playEndAnimations;
  // Whether a play object still plays animations that the end of a scene waits for: asked for every
  // play object of the scene that still exists (the link applies the rules of active objects and
  // enabled controllers itself).
  static std::function<bool(PlayObj& obj)> isAnimating;
  // Moves a button away from the display cutouts.
  static std::function<void(PlayObj& button, const std::vector<engine::ScreenRect>& cutouts)> carryFromNotch;

  // Sets every link to the play objects' own behaviour. Defined with the play objects.
  static void UsePlayObjects();
  // Back to the play objects' links.
  static void ResetForTests();
};

}  // namespace Vantor
