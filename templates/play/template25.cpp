/*
 * Runs a map scene whose camera can be dragged sideways, flung and glided. The component sits on
 * the camera's object, and the camera moves made here go through SetCameraX, which takes the bars
 * and the buttons along. OnFrame turns the pointer into drags; StartScroll starts glides that give
 * way to a drag. SetupClamping must run before the first clamp, since it works out the limit from
 * the background. The remaining code hides gallery links without photos, picks a random branch and
 * shows or hides the panel ad.
 */
#include "templates/play/template25.h"

#include <cmath>
#include <filesystem>
#include <string>

#include "ads/ad_location.h"
#include "ads/ad_services.h"
#include "club/config/subscription_data_config.h"
#include "engine/application.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/random_source.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene_manager.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "framework/bars_container.h"
#include "framework/game_manager.h"
#include "framework/vantor_input.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template25);

using Kestrova::Ads::AdLocation;
using Kestrova::Ads::AdServices;
using Kestrova::Subscription::Config::SubscriptionDataConfig;

namespace {

constexpr const char* kPhotoGalleryLink = "Photo Gallery";

// The first active object named exactly "bg".
engine::Object* Background() { return engine::Object::Find("bg"); }

// Moves the transform and the logical position by the same step; with the transform alone, the
// play object would write its old place back.
void ShiftX(PlayObj& obj, float dx) {
  engine::Transform& t = obj.transform();
  const engine::Vector3 at = t.position();
  t.SetPosition(engine::Vector3(at.x + dx, at.y, at.z));
  engine::Vector3 logical = obj.position();
  logical.x += dx;
  obj.SetPosition(logical);
}

}  // namespace

// ---- Lifecycle ----

void Template25::OnCreate() {
  Template::OnCreate();
  ShowOrHidePhotoGallery();
  engine::Engine::Current().input().multiTouchEnabled = false;
  // Without a camera on this object the handle stays empty: the pointer then reads as 0 and
  // SetupClamping leaves the limit alone.
  if (auto* camera = object().GetComponent<engine::Camera>()) mainCamera = camera->HandleAs<engine::Camera>();
}

void Template25::OnFirstFrame() {
  Template::OnFirstFrame();
  // A random branch only loads another scene, so bars, limits and buttons are not set up.
  if (randomBranch) {
    LoadRandomBranch();
    return;
  }
  // The bars container rides on the camera without becoming its child: a map left by any road (a
  // scene load that skips the end of play included) cannot take the kept bars away with its camera.
  if (auto* bars = engine::Engine::Current().FindComponentOfType<BarsContainer>()) barsContainer = bars->objectHandle();
  if (!cameraFollowers.empty()) StartRoutine(FollowersFollow());
  SetupClamping();

  if (scrollable) {
    // The view starts off-centre so that the glide to 0 at the end of this method can be seen.
    SetCameraX(CameraX() - 2);
    float width = 0;
    if (engine::Object* bg = Background())
      if (auto* renderer = bg->GetComponent<engine::SpriteRenderer>(); renderer && renderer->sprite)
        width = renderer->sprite->bounds().size().x * renderer->sprite->pixelsPerUnit();
    // A background 2000 pixels wide gives a step of 10, so a camera that began at 0 lands between
    // -12 and 8 before clamping. Without a background the step is -2, which gives -4 to 0.
    const float step = width == 0 ? -2.0f : width / 100.0f * 0.5f;
    const float r = engine::Engine::Current().random().Range(-1.0f, 1.0f);
    SetCameraX(CameraX() + step * r);
    if (GameManager* manager = GameManager::instance.get()) manager->SetBorders();
  }

  // The buttons ride on the camera: each keeps the place across the view that it has in the scene.
  if (scrollable) {
    for (const auto& handle : buttons) {
      PlayObj* button = handle.get();
      if (!button) continue;
      button->transform().SetParent(&transform(), true);
      // The x from the scene becomes the offset from the camera: a button at 3 stands at 1 while
      // the camera is at -2. The logical position is preferred once taken, as that is what the
      // play object writes.
      const float x = button->logicalTransformTaken() ? button->position().x : button->transform().position().x;
      riders_.push_back({handle, x});
    }
    PlaceRiders();
  }
  ClampCameraPos();
  ScrollToStartPos();
}

void Template25::OnSceneFadeInEnd() {
  Template::OnSceneFadeInEnd();
  ScrollToStartPos();
  if (SubscriptionDataConfig::isLoaded && SubscriptionDataConfig::showPromoPanel &&
      AdServices::state() != AdServices::STATE_DISABLED && GameManager::instance && showPanelAds) {
    const int buildIndex = engine::GetScenes().activeScene().buildIndex();
    AdServices::ShowAd(GameManager::IsFirstMap(buildIndex) ? AdLocation::KEYWORD_MAIN_MAP_PANEL
                                                           : AdLocation::KEYWORD_MAP_PANEL);
  }
}

void Template25::PlayEndAnimationsAndSounds() {
  // The bars are marked to be kept before the base ends play. The handle is then dropped, so later
  // camera moves no longer shift them.
  if (engine::Object* bars = barsContainer.get()) engine::KeepAcrossLoads(bars);
  barsContainer.reset();
  Template::PlayEndAnimationsAndSounds();
}

void Template25::OnFrame() {
  Template::OnFrame();
  // Repeated each frame, not just on camera moves, so a button that was moved by something else
  // returns to its place in the view.
  PlaceRiders();
  if (state == STAT_ENABLED) {
    const engine::Input& input = engine::Engine::Current().input();
    if (input.GetMouseButtonDown(0) && scrollable) {
      dragStartXPos = PointerFromCamera();
      dragging = true;
    }
    if (dragging && scrollable) {
      // StoppedDragging has to come before Moving: it measures the last pointer step against
      // dragStartXPos, which Moving overwrites. The other way round the step would be 0 and no
      // fling would start.
      if (input.GetMouseButtonUp(0)) StoppedDragging();
      Moving();
      ClampCameraPos();
    } else {
      dragging = false;
    }
  }
  // adPanelHidden makes this happen once, although the completed state can last for many frames.
  if (state == STAT_COMPLETED && !adPanelHidden && !clickedHome) {
    AdServices::HidePanelAd(false);
    adPanelHidden = true;
  }
}

// ---- Scrolling ----

float Template25::CameraX() const { return transform().position().x; }

void Template25::SetCameraX(float x) {
  const engine::Vector3 at = transform().position();
  const float dx = x - at.x;
  transform().SetPosition(engine::Vector3(x, at.y, at.z));
  if (dx == 0) return;
  // The bars are not children of the camera, so they are given the same step by hand.
  if (engine::Object* bars = barsContainer.get()) {
    const engine::Vector3 p = bars->transform().position();
    bars->transform().SetPosition(engine::Vector3(p.x + dx, p.y, p.z));
  }
  PlaceRiders();
}

void Template25::PlaceRiders() {
  const float cameraX = CameraX();
  for (const Rider& rider : riders_) {
    PlayObj* button = rider.button.get();
    if (!button) continue;
    const float x = rider.x + cameraX;
    engine::Transform& t = button->transform();
    const engine::Vector3 at = t.position();
    t.SetPosition(engine::Vector3(x, at.y, at.z));
    // A play object writes its logical position every frame; one taken later is taken from the transform.
    if (button->logicalTransformTaken()) {
      engine::Vector3 logical = button->position();
      logical.x = x;
      button->SetPosition(logical);
    }
  }
}

float Template25::PointerFromCamera() const {
  const engine::Camera* camera = mainCamera.get();
  if (!camera) return 0;
  // Measured from the camera, so scrolling the camera under a resting pointer does not change the
  // value.
  return camera->ScreenToWorldPoint(VantorInput::Position()).x - CameraX();
}

void Template25::SetupClamping() {
  float halfWidth = 0;
  if (engine::Object* bg = Background())
    if (auto* renderer = bg->GetComponent<engine::SpriteRenderer>()) halfWidth = renderer->bounds().size().x * 0.5f;
  const engine::Camera* camera = mainCamera.get();
  if (!camera) return;
  // Half the view's width in world units, from the left edge to the middle. A background 20 wide
  // and a view 12 wide give 10 - 6 = 4, so the camera may go from -4 to 4, which takes the
  // background to be centred on x 0. If the view is wider than the background, the limit keeps the
  // value it had.
  const float halfView = camera->ViewportToWorldPoint(engine::Vector3(0.5f, 0, 0)).x -
                         camera->ScreenToWorldPoint(engine::Vector3(0, 0, 0)).x;
  if (halfView <= halfWidth) clamp = halfWidth - halfView;
}

void Template25::ClampCameraPos() {
  const float x = CameraX();
  const float clamped = x < -clamp ? -clamp : (x > clamp ? clamp : x);
  if (clamped != x) SetCameraX(clamped);
}

void Template25::Moving() {
  const float p = PointerFromCamera();
  // The camera moves against the pointer, so the grabbed spot stays under it: an offset going from
  // 1 to 1.5 moves the camera by -0.5.
  SetCameraX(CameraX() - (p - dragStartXPos));
  dragStartXPos = p;
}

void Template25::StoppedDragging() {
  const float d = PointerFromCamera() - dragStartXPos;
  // Cleared before the glide starts, because ScrollTo ends as soon as it sees a drag.
  dragging = false;
  if (std::fabs(d) < kFlingMinStep) return;
  // A pointer moving right sends the camera left, in the same sense as the drag. The target may
  // lie past the limit; the clamp in ScrollTo holds the camera at the edge.
  StartScroll(d > 0 ? CameraX() - kFling : CameraX() + kFling);
}

void Template25::ScrollToPosition(float xPos) {
  // Running glides are stopped first, so that the new target is the sole one. StartScroll by
  // itself leaves them running, and their steps then add up.
  for (auto& scroll : scrolls_) scroll.Stop();
  scrolls_.clear();
  StartScroll(xPos);
}

void Template25::ScrollToStartPos() {
  if (scrollable) StartScroll(0);
}

void Template25::StartScroll(float xPos) {
  // Drops finished glides so the list does not grow with each fling.
  std::erase_if(scrolls_, [](const engine::RoutineHandle& scroll) { return !scroll.IsRunning(); });
  scrolls_.push_back(StartRoutine(ScrollTo(xPos)));
}

engine::Routine Template25::ScrollTo(float xPos) {
  for (;;) {
    const float x = CameraX();
    // Each step covers a share of what is left, so the camera slows down as it nears the target
    // and might never hit it exactly; the tolerance ends the glide.
    if (xPos - kArrived <= x && x <= xPos + kArrived) co_return;
    if (dragging || state == STAT_COMPLETED) co_return;
    SetCameraX(x + engine::GetTime().deltaTime * (xPos - x) * kGlideRate);
    ClampCameraPos();
    co_await engine::WaitFrame{};
  }
}

engine::Routine Template25::FollowersFollow() {
  // One frame passes before the first reading, so a camera move made during the first frame's
  // set-up is not passed on to the followers.
  co_await engine::WaitFrame{};
  float lastX = CameraX();
  while (!cameraFollowers.empty()) {
    const float x = CameraX();
    if (x != lastX) {
      // Followers get the camera's step, not its position, so they keep their own distance and any
      // movement of their own.
      const float delta = x - lastX;
      for (const auto& handle : cameraFollowers)
        if (PlayObj* follower = handle.get()) ShiftX(*follower, delta);
    }
    lastX = x;
    co_await engine::WaitFrame{};
  }
}

// ---- Links ----

bool Template25::IsPhotoGalleryHasPhotos(const PlayObj*) const {
  namespace fs = std::filesystem;
  // The error-code forms of the calls are used, so an unreadable or absent folder counts as having
  // no photos instead of throwing.
  std::error_code ec;
  const fs::path root = fs::path(engine::GetApplication().persistentDataPath) / "all_photos";
  if (!fs::is_directory(root, ec)) return false;
  for (fs::directory_iterator scene(root, ec), end; !ec && scene != end; scene.increment(ec)) {
    if (!scene->is_directory(ec)) continue;
    // A separate code for the inner walk, so one folder that fails does not end the search through
    // the others.
    std::error_code inner;
    // Pictures are looked for exactly one folder down: a .png lying directly in all_photos is not
    // counted, and neither is one ending in .PNG, as the comparison is case-sensitive.
    for (fs::directory_iterator file(scene->path(), inner), last; !inner && file != last; file.increment(inner))
      if (file->is_regular_file(inner) && file->path().extension() == ".png") return true;
  }
  return false;
}

void Template25::ShowOrHidePhotoGallery() {
  // The link needs only to contain the gallery's name, so longer links with that text are hidden
  // as well.
  for (auto* link : engine::Engine::Current().FindComponentsOfType<PlayObj>())
    if (link->sceneLink.find(kPhotoGalleryLink) != std::string::npos && !IsPhotoGalleryHasPhotos(link))
      link->object().SetActive(false);
}

void Template25::LoadRandomBranch() {
  auto& engine = engine::Engine::Current();
  std::vector<PlayObj*> candidates;
  // Objects are collected, not distinct links, so a scene linked from two objects is twice as
  // likely to be picked.
  for (auto* obj : engine.FindComponentsOfType<PlayObj>(true))
    if (!obj->sceneLink.empty()) candidates.push_back(obj);
  if (candidates.empty()) return;
  // The upper bound has to be exclusive for the index to fit: three candidates give 0, 1 or 2. The
  // return above keeps an empty list from reaching this.
  const int at = engine.random().Range(0, static_cast<int>(candidates.size()));
  engine.scenes().LoadScene(candidates[static_cast<std::size_t>(at)]->sceneLink);
}

}  // namespace Vantor
