/*
 * Steps the club's small interface animations through time and checks where they stand at chosen
 * moments. Most tests build an object with the effect on it, start the effect, run part of its
 * length, call it again and run the rest; a second call that wrongly restarted the effect would
 * then show as an unfinished one. Other checks cover what remains after an effect is disabled and
 * how the gradient rewrites a mesh.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "club/ui/circular_loading_animation.h"
#include "club/ui/image_gradient.h"
#include "club/ui/loading_indicator_controller.h"
#include "club/ui/looping_pulse_effect.h"
#include "club/ui/on_off_point_view.h"
#include "club/ui/pulsate_button.h"
#include "club/ui/pulse_effect.h"
#include "club_ui_fixture.h"
#include "engine/transform.h"
#include "engine/tween/tween_module.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_mesh.h"

using namespace Kestrova::Subscription::UI;

class VisualEffectsTest : public ClubUiTest {
 protected:
  // A holder with `count` dots and its animation.
  CircularLoadingAnimation* Dots(int count, engine::Object* parent = nullptr) {
    // The dots are created before the animation is added, so they are already there when the
    // component comes to life. Their anchors lie in the middle, so a dot pulled in has the local
    // position 0, 0.
    auto* holder = Rect("Holder", 500, 500, 10, 10, parent);
    for (int i = 0; i < count; ++i)
      Rect("Dot", 0, 0, 10, 10, &holder->object())->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    auto* anim = holder->object().AddComponent<CircularLoadingAnimation>();
    anim->holder = holder->HandleAs<engine::RectTransform>();
    return anim;
  }

  engine::Vector3 DotAt(CircularLoadingAnimation* anim, int i) {
    // The position is local to the holder and therefore unaffected by the holder's turning. The
    // index must be below the number of dots.
    return anim->holder->object().children()[static_cast<std::size_t>(i)]->transform().localPosition();
  }
};

TEST_F(VisualEffectsTest, CircularDotsGoOutTurnAndComeBack) {
  CircularLoadingAnimation* anim = Dots(4);
  anim->StartAnimation();
  Run(0.15f);
  // Four dots lie 360 / 4 = 90 degrees apart on a circle of radius 50, starting on the right.
  const float expected[4][2] = {{50, 0}, {0, 50}, {-50, 0}, {0, -50}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(DotAt(anim, i).x, expected[i][0], 1e-3f);
    EXPECT_NEAR(DotAt(anim, i).y, expected[i][1], 1e-3f);
  }
  EXPECT_NEAR(anim->holder->transform().localEulerAngles().z, 0, 1e-3f);
  // One round has three steps of 0.15 s each: out, half a turn, back in. The fourth step is thus
  // the first of the next round.
  Run(0.15f);
  EXPECT_NEAR(anim->holder->transform().localEulerAngles().z, 180, 1e-3f) << "half a turn in 0.15 s";
  EXPECT_NEAR(DotAt(anim, 0).x, 50, 1e-3f);
  Run(0.15f);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(DotAt(anim, i).Magnitude(), 0, 1e-3f) << "back in after 0.15 s";
  Run(0.15f);
  EXPECT_NEAR(DotAt(anim, 1).y, 50, 1e-3f) << "and out again";

  // The dots are out at this moment, so the check for 0 below proves that disabling moved them.
  anim->SetEnabled(false);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(DotAt(anim, i).Magnitude(), 0, 1e-6f) << "disabling pulls every dot in";
  EXPECT_FALSE(engine::TweenModule::IsTweening(anim->holder->object()));
}

TEST_F(VisualEffectsTest, LoadingIndicatorFadesInAndIgnoresASecondDisable) {
  auto* root = Rect("Loading", 500, 500, 100, 100);
  // Kept inactive while it is put together, so that no component runs before its references are
  // set; Enable then has to switch the object on.
  root->object().SetActive(false);
  auto* group = root->object().AddComponent<engine::CanvasGroup>();
  CircularLoadingAnimation* dots = Dots(4, &root->object());
  auto* indicator = root->object().AddComponent<LoadingIndicatorController>();
  indicator->rootCanvasGroup = group->HandleAs<engine::CanvasGroup>();
  indicator->loadingAnim = dots->HandleAs<CircularLoadingAnimation>();

  indicator->Enable();
  EXPECT_TRUE(root->object().activeSelf());
  EXPECT_FLOAT_EQ(group->alpha, 0);
  Run(0.2f);
  const float midway = group->alpha;
  EXPECT_GT(midway, 0);
  indicator->Enable();
  EXPECT_FLOAT_EQ(group->alpha, midway) << "Enable on a shown indicator restarts nothing";
  // 0.4 s have passed since the first Enable, and the fade is done. Had the second call restarted
  // it, it would have run for just 0.2 s.
  Run(0.2f);
  EXPECT_FLOAT_EQ(group->alpha, 1);
  EXPECT_FLOAT_EQ(dots->transform().localScale().x, 1);
  Run(0.2f);
  EXPECT_GT(DotAt(dots, 0).x, 0) << "the dots started once grown";

  int first = 0, second = 0;
  indicator->Disable([&] { ++first; });
  EXPECT_FALSE(group->interactable);
  EXPECT_FALSE(group->blocksRaycasts);
  EXPECT_TRUE(indicator->IsDisabling());
  Run(0.1f);
  indicator->Disable([&] { ++second; });
  // With the 0.1 s before, this gives the fade-out 0.5 s to finish, switch the object off and call
  // back.
  Run(0.4f);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0) << "the second callback is dropped";
  EXPECT_FALSE(root->object().activeSelf());
  EXPECT_FALSE(indicator->IsDisabling());
  EXPECT_FALSE(engine::TweenModule::IsTweening(dots->object()));
}

TEST_F(VisualEffectsTest, PulseEndsAtExactlyItsInitialScaleAndIgnoresACallWhileRunning) {
  auto object = engine::Object::Create("Button");
  object->SetActive(false);  // as a scene builds it: both effects are there when either is created
  object->transform().SetLocalScale(engine::Vector3(0.7f, 0.9f, 1));
  auto* loop = object->AddComponent<LoopingPulseEffect>();
  loop->Setup({0.05f, 0.05f, 0}, {0.05f, 0.05f, 0}, 0.3f, 0.2f, {0.7f, 0.9f, 1});
  auto* pulse = object->AddComponent<PulseEffect>();
  object->SetActive(true);
  loop->DoLoopingPulseEffect();
  // Lets the loop move the scale away from its starting value, so the pulse begins at a different
  // scale and must still end on the initial one.
  Run(0.1f);
  pulse->DoPulseEffect();
  EXPECT_FALSE(loop->Active()) << "the pulse stops the loop";
  Run(0.05f, 0.01f);
  pulse->DoPulseEffect();
  EXPECT_TRUE(pulse->Active());
  // 0.33 s after the first call. A pulse restarted by the second call, at 0.05 s, would last until
  // 0.35 s and still be active here.
  Run(0.28f, 0.01f);
  EXPECT_FALSE(pulse->Active()) << "done 0.3 s after the first call: the second one restarted nothing";
  EXPECT_FALSE(loop->Active()) << "the loop is not restarted";
  const engine::Vector3 end = object->transform().localScale();
  // Compared exactly, not nearly: a small error left by each pulse would add up over many of them.
  EXPECT_EQ(end.x, 0.7f);
  EXPECT_EQ(end.y, 0.9f);
  EXPECT_EQ(end.z, 1.0f);
}

TEST_F(VisualEffectsTest, PulseKeepsTheDepthScaleAboveZero) {
  auto object = engine::Object::Create("Button");
  object->AddComponent<PulseEffect>();
  object->transform().SetLocalScale(engine::Vector3(2, 3, 0));
  Frames(1);
  EXPECT_EQ(object->transform().localScale(), engine::Vector3(2, 3, 0.01f));
  // A second bad value, set after the first was corrected, shows that the correction is repeated
  // in later frames. x and y stay as they were.
  object->transform().SetLocalScale(engine::Vector3(2, 3, -1));
  Frames(1);
  EXPECT_EQ(object->transform().localScale(), engine::Vector3(2, 3, 0.01f));
}

TEST_F(VisualEffectsTest, PulsateButtonPulsesAfterOneSecondAndThenEvery2725Milliseconds) {
  auto object = engine::Object::Create("Button");
  object->transform().SetLocalScale(engine::Vector3(2, 2, 2));
  object->AddComponent<PulsateButton>();
  engine->time().timeScale = 0;  // the pulse runs in real time
  // 2.725 s are exactly 109 of these frames, and the tolerance of 0.03 s below is a little more
  // than one frame.
  const float dt = 0.025f;
  std::vector<float> starts;
  bool squeezed = false;
  float t = 0;
  for (int frame = 0; frame < 400; ++frame) {
    engine->Step(dt);
    t += dt;
    // A pulse is counted in the first frame in which the scale drops below 2, and not again until
    // it has come back up.
    const bool now = object->transform().localScale().x < 2;
    if (now && !squeezed) starts.push_back(t);
    squeezed = now;
    // Frame 300 is at about 7.5 s and frame 320 at about 8 s. The next pulse would come near 6.45
    // + 2.725 = 9.2 s, within the 10 s run, so finding three starts shows that switching the
    // object back on does not resume the pulsing.
    if (frame == 300) object->SetActive(false);
    if (frame == 320) object->SetActive(true);
  }
  // The first frame runs the first-frame hook; each pulse shows in the frame after it begins.
  ASSERT_EQ(starts.size(), 3u) << "switched off after 7.5 s: pulses at about 1, 3.725 and 6.45 s, none later";
  EXPECT_NEAR(starts[0], 1.05f, 0.03f);
  EXPECT_NEAR(starts[1] - starts[0], 2.725f, 0.03f);
  EXPECT_NEAR(starts[2] - starts[1], 2.725f, 0.03f);
}

TEST_F(VisualEffectsTest, PageDotStartsNoFadeWhenAlreadyInThatState) {
  auto* rect = Rect("Dot", 500, 500, 10, 10);
  auto* image = rect->object().AddComponent<engine::Image>();
  auto* view = rect->object().AddComponent<OnOffPointView>();
  view->image = image->HandleAs<engine::Image>();
  view->SetState(true);
  Frames(1);
  EXPECT_EQ(image->tint(), engine::Color::White());
  view->TransitionToState(false);
  Run(0.5f);
  const engine::Color midway = image->tint();
  EXPECT_GT(midway.r, 0.05f);
  EXPECT_LT(midway.r, 0.95f);
  // Repeated half way through a fade of 1 s. A restart would leave the colour short of offColor
  // 0.5 s later.
  view->TransitionToState(false);
  Run(0.5f);
  EXPECT_EQ(image->tint(), view->offColor) << "not restarted: done after 1 s";
  EXPECT_FALSE(view->IsOn());
  view->TransitionToState(true);
  Run(1.0f);
  EXPECT_EQ(image->tint(), view->onColor);
}

TEST_F(VisualEffectsTest, GradientColoursTheFirstQuadOnly) {
  auto* rect = Rect("Image", 500, 500, 100, 50);
  auto* image = rect->object().AddComponent<engine::Image>();
  rect->object().AddComponent<ImageGradient>();

  engine::UiMesh simple;
  image->BuildMesh(simple);
  // A quad has four corners, but in a triangle list the corners shared by its two triangles are
  // written twice, which gives 2 × 3 = 6 vertices, each used once by the index of the same number.
  ASSERT_EQ(simple.vertices.size(), 6u) << "written back as a triangle list";
  ASSERT_EQ(simple.indices.size(), 6u);
  const engine::Color white = engine::Color::White(), black(0, 0, 0, 1);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const engine::UiVertex& v = simple.vertices[static_cast<std::size_t>(i)];
    EXPECT_EQ(simple.indices[static_cast<std::size_t>(i)], static_cast<std::uint32_t>(i));
    // The rect is 100 wide and the mesh is centred on it, so the left edge is at x = -50 and the
    // right at 50.
    EXPECT_EQ(v.color, v.position.x < 0 ? white : black) << "white on the left edge, black on the right";
  }

  engine::UiMesh tiled;
  const engine::Color red(1, 0, 0, 1);
  tiled.AddQuad(0, 0, 10, 10, 0, 0, 1, 1, red);
  tiled.AddQuad(10, 0, 20, 10, 0, 0, 1, 1, red);
  // Called directly on a hand-made mesh, as this is a simple way to give the effect more than one
  // quad.
  rect->object().GetComponent<ImageGradient>()->ModifyMesh(tiled);
  ASSERT_EQ(tiled.vertices.size(), 12u);
  // Vertices 0 to 5 form the first quad. Vertex 4 lies in its second triangle, on the right edge,
  // and is therefore black.
  EXPECT_EQ(tiled.vertices[4].color, black);
  for (std::size_t i = 6; i < 12; ++i) EXPECT_EQ(tiled.vertices[i].color, red) << i;
  EXPECT_EQ(tiled.vertices[7].position, engine::Vector2(10, 10)) << "the second quad keeps its corners";
}
