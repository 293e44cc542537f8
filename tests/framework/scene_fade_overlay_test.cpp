/*
 * Drives a SceneFadeOverlay with frames of 0.1 s and checks its alpha, mode and end callback. OUT
 * runs from 1 to 0 and IN from 0 to 1, at 2 per second; the overlay copies its alpha into the
 * sprite renderer's colour. SetFade starts, replaces or stops a fade, and the callback comes from
 * a later frame step, not from SetFade itself.
 */
#include "engine/render/sprite_renderer.h"
#include "framework/scene_fade_overlay.h"
#include "framework_fixture.h"

using Vantor::SceneFadeOverlay;
using Mode = SceneFadeOverlay::Mode;

namespace {

class SceneFadeOverlayTest : public FrameworkTest {
 protected:
  // The order matters: the overlay needs the renderer and reads its colour when it is added, so
  // both must be in place first.
  void SetUp() override {
    FrameworkTest::SetUp();
    obj = engine::Object::Create("mask");
    renderer = obj->AddComponent<engine::SpriteRenderer>();
    renderer->color = engine::Color(0.2f, 0.3f, 0.4f, 1);
    overlay = obj->AddComponent<SceneFadeOverlay>();
  }
  // Frames of 0.1 s until the fade ends (at most 20).
  int FramesToEnd() {
    for (int i = 1; i <= 20; ++i) {
      Frames(1, 0.1f);
      if (overlay->isIdle()) return i;
    }
    // No expected frame count equals -1, so a fade that hangs fails the comparison.
    return -1;
  }
  engine::Handle<engine::Object> obj;
  engine::SpriteRenderer* renderer = nullptr;
  SceneFadeOverlay* overlay = nullptr;
};

TEST_F(SceneFadeOverlayTest, FadesEndInTheFrameThatPassesTheEndValue) {
  int calls = 0;
  overlay->SetFade(Mode::OUT, [&] { ++calls; });
  EXPECT_FLOAT_EQ(overlay->alpha(), 1);
  Frames(1, 0.1f);
  EXPECT_NEAR(overlay->alpha(), 0.8f, 1e-5f);
  EXPECT_NEAR(renderer->color.a, 0.8f, 1e-5f);
  EXPECT_FLOAT_EQ(renderer->color.r, 0.2f);  // the colour read at creation stays
  // 0.5 s reach 0 exactly; the fade ends in the frame after.
  EXPECT_EQ(FramesToEnd(), 5);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(overlay->alpha(), 0);
  EXPECT_TRUE(overlay->isFadeOut());
  EXPECT_TRUE(renderer->enabled());

  overlay->SetAlpha(0.4f);
  overlay->SetFade(Mode::IN);  // in the middle of the way: restarts from 0
  EXPECT_EQ(overlay->alpha(), 0);
  EXPECT_TRUE(overlay->isFadeIn());
}

TEST_F(SceneFadeOverlayTest, AFadeAtItsEndValueEndsInItsFirstFrame) {
  overlay->SetAlpha(1);
  int calls = 0;
  // Alpha already stands at the end value of IN, so it is kept and not reset to 0 as it is from
  // the middle of the way.
  overlay->SetFade(Mode::IN, [&] { ++calls; });
  EXPECT_FLOAT_EQ(overlay->alpha(), 1);
  EXPECT_EQ(calls, 0);
  Frames(1, 0.1f);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(overlay->isIdle());
}

TEST_F(SceneFadeOverlayTest, StoppedOrReplacedFadesNeverCallBack) {
  int first = 0, second = 0;
  overlay->SetFade(Mode::OUT, [&] { ++first; });
  Frames(2, 0.1f);
  // NONE freezes alpha where it is and drops the pending callback.
  overlay->SetFade(Mode::NONE);
  const float stoppedAt = overlay->alpha();
  Frames(10, 0.1f);
  EXPECT_EQ(overlay->alpha(), stoppedAt);
  overlay->SetFade(Mode::IN, [&] { ++first; });
  overlay->SetFade(Mode::IN, [&] { ++second; });
  FramesToEnd();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(SceneFadeOverlayTest, ACallbackMayStartTheNextFade) {
  overlay->SetAlpha(0);
  // The callback runs inside the frame that ends the fade-in. The finished mode must be cleared
  // before the call, or the new OUT would be wiped. The overlay is then not idle after that frame,
  // so FramesToEnd runs on through both fades.
  overlay->SetFade(Mode::IN, [&] { overlay->SetFade(Mode::OUT); });
  FramesToEnd();
  EXPECT_EQ(overlay->mode(), Mode::NONE);
  EXPECT_EQ(overlay->alpha(), 0);  // the fade-out ran to its end
}

TEST_F(SceneFadeOverlayTest, WithoutASpriteRendererTheOverlayDeactivatesItself) {
  auto bare = engine::Object::Create("mask");
  bare->AddComponent<SceneFadeOverlay>();
  EXPECT_FALSE(bare->activeSelf());
}

}  // namespace
