#pragma once

#include <typeinfo>
#include <vector>

#include "engine/camera.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "framework/play_obj.h"
#include "framework/template.h"
#include "framework/template_kind.h"

namespace Vantor {

// The map hub: a wide scene on the main camera whose play objects link to the mini-games. A finger
// drags the map sideways one to one, a release flings it 2.75 units on, the scroll arrows glide it
// through ScrollToPosition, and it opens at a random place across "bg" and glides back to x 0. A
// random-branch map opens one of its links at once instead. It shows a panel ad when it opens and
// hides it when it ends, and hides its photo-gallery link while no photo exists.
//
// Leaving a map (this exact class) shows no interstitial, and only maps enter the game manager's map
// queue.
class Template25 : public Template, public TemplateKind {
  ENGINE_CLASS(Template25, Template)

 public:
  static constexpr float kFling = 2.75f;         // units a release flings the map on
  static constexpr float kFlingMinStep = 0.05f;  // a last drag step below this flings nothing
  static constexpr float kArrived = 0.1f;        // a glide ends this close to its target
  static constexpr float kGlideRate = 1.5f;      // share of the way a glide covers per second

  bool scrollable = true;     // when false the camera never moves and the buttons stay where they are
  bool randomBranch = false;  // opens one of its links at once and does nothing else
  bool dragging = false;      // run time: a finger drag of the map is in progress
  bool showPanelAds = true;
  // Play objects that keep their place on screen while the map scrolls.
  std::vector<engine::Handle<PlayObj>> cameraFollowers;

  // Run time.
  float dragStartXPos = 0;  // pointer world x minus camera x at the previous drag step
  float clamp = 0;          // the camera's x stays within -clamp .. clamp
  engine::Handle<engine::Camera> mainCamera;
  engine::Handle<engine::Object> barsContainer;  // the bars container while it rides with the camera
  bool adPanelHidden = false;

  static void Describe(engine::ComponentBuilder<Template25>& d) {
    d.Field("scrollable", &Template25::scrollable)
        .Field("randomBranch", &Template25::randomBranch)
        .Field("showPanelAds", &Template25::showPanelAds)
        .Field("cameraFollowers", &Template25::cameraFollowers);
  }

  // Stops the running glides (the followers keep following) and glides to world x `xPos`.
  void ScrollToPosition(float xPos);
  // Glides the camera toward `xPos` until it is there, a drag starts or the scene completes.
  engine::Routine ScrollTo(float xPos);
  // Moves the followers by every change of the camera's x.
  engine::Routine FollowersFollow();
  // A glide back to x 0 on a scrollable map.
  void ScrollToStartPos();
  // `clamp` from the width of "bg" and of the view.
  void SetupClamping();
  void ClampCameraPos();
  // The end of a drag: a fling on in the direction of its last step.
  void StoppedDragging();
  // One drag step: the map follows the finger.
  void Moving();
  // Whether a scene folder under "all_photos/" of the player's data holds a ".png"; the argument is not
  // consulted.
  bool IsPhotoGalleryHasPhotos(const PlayObj* playObj) const;
  // Deactivates the links to the photo gallery while there are no photos.
  void ShowOrHidePhotoGallery();
  // Loads the scene of a link picked at random among every play object with a scene link; nothing
  // without one.
  static void LoadRandomBranch();

  void OnSceneFadeInEnd() override;
  void PlayEndAnimationsAndSounds() override;

  bool ShowsNoAdOnLeaving() const override { return typeid(*this) == typeid(Template25); }
  bool IsMap() const override { return true; }
  bool EntersMapQueue() const override { return typeid(*this) == typeid(Template25); }
  bool IsRandomBranchMap() const override { return randomBranch; }
  bool MapScrolls() const override { return scrollable; }
  void ScrollMapTo(float xPos) override {
    dragging = false;
    ScrollToPosition(xPos);
  }

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  float CameraX() const;
  // Moves the camera to world x `x`; the bars container and the buttons riding on it move along.
  void SetCameraX(float x);
  // The pointer's world x minus the camera's.
  float PointerFromCamera() const;
  void StartScroll(float xPos);

  std::vector<engine::RoutineHandle> scrolls_;
  // A button attached to the camera, at `x` across the view.
  struct Rider {
    engine::Handle<PlayObj> button;
    float x = 0;
  };
  // Puts the riders at their places across the view.
  void PlaceRiders();

  std::vector<Rider> riders_;
};

}  // namespace Vantor
