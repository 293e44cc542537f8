#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/screen.h"
#include "framework/play_obj.h"
#include "framework/scene_status_list.h"

namespace Vantor {

// The points where the scene road reaches the framework's neighbours that live elsewhere: the scene
// statuses and completion flags, the status timestamps, the audio helper's end check, and the play
// objects' sounds, end animations and cutout carrying. Each link is set by the part of the framework
// that owns it; an empty link is skipped (nothing is written, nothing plays, nothing is waited for).
struct SceneRoadLinks {
  // The status of a scene in the stored scene-status list.
  static std::function<bool(const std::string& sceneTitle, SceneStatusList::SceneStatus status)> getSceneStatus;
  // Enters the named scene as completed into the stored scene-status list.
  static std::function<void(const std::string& sceneName)> setSceneStatusCompleted;
  // Sets the completion flag of the active scene's completion component, when it has one.
  static std::function<void()> setSceneCompletedFlag;
  // Stores the current time under a template's scene id.
  static std::function<void(const std::string& sceneID)> setTemplateTimestamp;
  // Whether an end-checked sound still plays.
  static std::function<bool()> isAudioPlaying;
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

  static void ResetForTests();
};

}  // namespace Vantor
