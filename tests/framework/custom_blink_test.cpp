#include <vector>

#include "engine/object.h"
#include "framework/custom_blink.h"
#include "framework_fixture.h"

using Vantor::CustomBlink;

namespace {

constexpr float kDt = 1.0f / 16.0f;  // exact in binary: sixteen frames to the second

class CustomBlinkTest : public FrameworkTest {
 protected:
  // Frames (1-based) in which the blink object ends up hidden, over `frames` frames.
  std::vector<int> HiddenFrames(engine::Object& blinkObj, int frames) {
    std::vector<int> hidden;
    for (int i = 1; i <= frames; ++i) {
      Frames(1, kDt);
      if (!blinkObj.activeSelf()) hidden.push_back(i);
    }
    return hidden;
  }
};

TEST_F(CustomBlinkTest, HidesEveryIntervalForATenthOfASecond) {
  struct Case {
    float interval;
    float timeScale;
    std::vector<int> hidden;
  };
  const Case cases[] = {
      // Reaches 1 s in frame 16; 0.1 s later (two frames of 1/16 s) shown again; the next second
      // counts from the frame after it is shown.
      {1.0f, 1.0f, {16, 17, 34, 35}},
      {0.5f, 1.0f, {8, 9, 18, 19, 28, 29, 38, 39}},
      // Game time: at half speed everything takes twice as many frames.
      {0.5f, 0.5f, {16, 17, 18, 19, 36, 37, 38, 39}},
  };
  for (const Case& c : cases) {
    engine->time().timeScale = c.timeScale;
    auto eyes = engine::Object::Create("eyes");
    auto face = engine::Object::Create("face");
    auto* blink = face->AddComponent<CustomBlink>();
    blink->blinkObj = eyes;
    blink->interval = c.interval;
    EXPECT_EQ(HiddenFrames(*eyes, 40), c.hidden) << c.interval << " at " << c.timeScale;
    engine::RemoveImmediate(face.get());
    engine::RemoveImmediate(eyes.get());
  }
}

TEST_F(CustomBlinkTest, DefaultsToThreeSecondsAndToleratesAMissingObject) {
  auto eyes = engine::Object::Create("eyes");
  auto face = engine::Object::Create("face");
  auto* blink = face->AddComponent<CustomBlink>();
  EXPECT_FLOAT_EQ(blink->interval, 3);
  blink->blinkObj = eyes;
  EXPECT_EQ(HiddenFrames(*eyes, 50), (std::vector<int>{48, 49}));

  engine::RemoveImmediate(eyes.get());
  Frames(60, kDt);  // blinks with nothing to hide
  EXPECT_TRUE(blink->isActiveAndEnabled());
}

}  // namespace
