#pragma once

#include <optional>
#include <vector>

namespace engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

// A rectangle in screen pixels, origin bottom-left.
struct ScreenRect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
  bool operator==(const ScreenRect&) const = default;
};

// The display: size, density, orientation, safe area and cutouts. Set by the host or by tests.
// Main thread only.
class Screen {
 public:
  int width = 1024;
  int height = 768;
  float dpi = 160;
  ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
  bool autorotateToPortrait = false;
  bool autorotateToPortraitUpsideDown = false;
  bool autorotateToLandscapeLeft = true;
  bool autorotateToLandscapeRight = true;
  bool fullScreen = true;

  // Display cutouts (notches), in screen pixels.
  std::vector<ScreenRect> cutouts;

  // The safe area is the whole screen (following width and height) until SetSafeArea is called.
  float safeX() const { return safeArea().x; }
  float safeY() const { return safeArea().y; }
  float safeWidth() const { return safeArea().width; }
  float safeHeight() const { return safeArea().height; }
  ScreenRect safeArea() const;
  void SetSafeArea(float x, float y, float w, float h) { safeArea_ = ScreenRect{x, y, w, h}; }
  void ResetSafeArea() { safeArea_.reset(); }

  bool isPortrait() const {
    return orientation == ScreenOrientation::Portrait ||
           orientation == ScreenOrientation::PortraitUpsideDown;
  }

 private:
  std::optional<ScreenRect> safeArea_;
};

}  // namespace engine
