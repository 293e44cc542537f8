#pragma once

namespace engine {
class Object;
}

namespace Kestrova::ScriptedAnimations {

// What a component implements to show numbered frames (1-based) for the frame kinds. Implemented by
// components, so the kinds find it among the components of the animated object.
class IMovieClipImitator {
 public:
  virtual ~IMovieClipImitator() = default;
  virtual int totalFrames() const = 0;
  virtual int currentFrame() const = 0;
  virtual void gotoAndStop(int frame) = 0;
  virtual void gotoAndPlay(int frame) = 0;

  // The first component of `object` that implements it, or null.
  static IMovieClipImitator* Find(const engine::Object& object);
};

}  // namespace Kestrova::ScriptedAnimations
