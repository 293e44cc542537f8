#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "animation/particle_wrapper.h"
#include "engine/handle.h"
#include "engine/math/vector3.h"
#include "engine/object.h"

// The screen shake of the runner and shooter templates: for 0.2 s of frame time it jolts the scene's
// root play objects, the scrolling images and the background up and down by random amounts, at most
// once per frame and at most every step interval, and then puts them back. `amount` sets the reach
// (amount / 100 world units) and `speed` the step interval (0.01 / speed seconds).
//
// The objects are found once, on the first late frame that finds the active template's play objects
// (buttons excepted), and held by handle: an object removed since then is dropped, never touched.
class ParticleShakeScreen : public ParticleWrapper {
  ENGINE_CLASS(ParticleShakeScreen, ParticleWrapper)

 public:
  static constexpr float EFFECT_TIME = 0.2f;
  static constexpr const char* DEFAULT_BACKGROUND_NAME = "bg";

  bool m_playing = false;
  bool m_hasObjects = false;  // the object list was built
  bool m_hasBackground = false;
  float m_magnitude = 0;       // world units
  float m_timeLeftEffect = 0;  // seconds
  float m_timeLeftShake = 0;   // seconds
  engine::Vector3 m_positionDelta{0, 0, 0};  // the offset the objects have now
  std::vector<engine::Handle<engine::Object>> m_objects;
  engine::Handle<engine::Object> m_background;
  std::vector<engine::Handle<engine::Object>> movingImages;
  bool horizontal = false;  // the scrolling axis of the moving image read last

  static void Describe(engine::ComponentBuilder<ParticleShakeScreen>& d);

  // Starts the shake, or restarts its 0.2 s; a restart keeps the offset already applied, so that the
  // end still returns the objects to where they were.
  virtual void Play();
  // Ends the shake where it is: the objects keep their current offset.
  virtual void Stop();

  // The step interval in seconds, once set up.
  float stepInterval() const { return speed; }

 protected:
  // The wrapper's lookup of a particle system and an animator does not run: the shake has neither.
  void OnCreate() override {}
  void OnFirstFrame() override;
  void OnLateFrame() override;

 private:
  // Where a root object rests under the shake: its position less the offset it was given.
  struct Rest {
    engine::Vector3 position{0, 0, 0};
    bool known = false;
  };

  // Turns `speed` into the step interval and `amount` into the reach; once, by the first frame or by a
  // Play before it.
  void SetUp();
  bool TryBuildObjectList();
  // Gives every listed object that moves the offset `offset` in place of m_positionDelta: the roots,
  // play objects under them, and the tiles of strips.
  void Offset(const engine::Vector3& offset);
  void Place(std::size_t index, const engine::Vector3& offset);
  void DropRemoved();
  bool IsMovingImage(const engine::Object& object) const;
  void PutMovingImagesOnTheirAxis();
  void PutBackgroundAtOrigin();

  std::vector<Rest> m_rest;  // one per entry of m_objects
  bool setUp_ = false;
};
