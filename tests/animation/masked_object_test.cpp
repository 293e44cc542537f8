/*
 * Follows the fill value from where it is set to where the shader uses it. SetRect or the
 * animation controller changes the component's fill, the next frame copies it into the `_Fill`
 * property of the sprite's material, and the fragment function compares it with the horizontal
 * texture coordinate. The tests cover these stages separately, along with the cases where the
 * value must not get through: no sprite renderer, or masking switched off.
 */
#include "animation/masked_object.h"

#include <gtest/gtest.h>

#include "animation/masked_mask_shader.h"
#include "animation/scripted_animations/scripted_animation_controller.h"
#include "engine/engine_fixture.h"
#include "engine/render/material.h"
#include "engine/render/shader_registry.h"
#include "engine/render/sprite_renderer.h"
#include "probe_animation.h"

namespace {

class MaskedObjectTest : public EngineTest {
 protected:
  void TearDown() override {
    EngineTest::TearDown();
    engine::ShaderRegistry::Reset();
  }
};

TEST_F(MaskedObjectTest, WithoutASpriteRendererItDisablesItselfAndIgnoresSetRect) {
  auto o = engine::Object::Create("plain");
  auto* masked = o->AddComponent<MaskedObject>();
  // The component is already off before a frame has run, so the missing renderer is noticed on
  // creation.
  EXPECT_FALSE(masked->enabled());
  masked->SetRect(0.7f);
  EXPECT_EQ(masked->fill, 0);
}

TEST_F(MaskedObjectTest, GivesTheSpriteAMaskMaterialAndWritesTheFillEveryFrame) {
  engine::ShaderRegistry::Reset();  // the shader comes back at the first frame
  auto o = engine::Object::Create("bar");
  auto* sprite = o->AddComponent<engine::SpriteRenderer>();
  auto* masked = o->AddComponent<MaskedObject>();
  masked->SetRect(0.4f);
  Frames(1);
  ASSERT_NE(masked->maskedMaterial, nullptr);
  // Renderer and component must hold the same material object, or writing `_Fill` would not affect
  // what is drawn.
  EXPECT_EQ(sprite->sharedMaterial(), masked->maskedMaterial);
  EXPECT_EQ(masked->maskedMaterial->shaderName(), "Masked/Mask");
  EXPECT_NE(masked->maskedMaterial->shader(), nullptr);
  EXPECT_EQ(masked->maskedMaterial->renderQueue(), 3000);
  EXPECT_FLOAT_EQ(masked->maskedMaterial->GetFloat("_Fill"), 0.4f);

  masked->SetMaskingActive(false);
  masked->SetRect(0.9f);
  Frames(1);
  // The material keeps 0.4 although SetRect was given 0.9, since the per-frame write is skipped.
  EXPECT_FLOAT_EQ(masked->maskedMaterial->GetFloat("_Fill"), 0.4f) << "masking off: not written";
  // A new renderer shows its default material, which would carry `_Fill` had the component written
  // to that one.
  engine::SpriteRenderer other;
  EXPECT_FALSE(other.sharedMaterial()->HasProperty("_Fill")) << "the shared standard material is untouched";
}

TEST_F(MaskedObjectTest, ShaderShowsTheSpriteUpToTheFill) {
  engine::Material material(MaskedMaskShader::kName);
  material.SetFloat("_Fill", 0.5f);
  engine::FragmentInput in;
  in.material = &material;
  in.color = engine::Color32(10, 20, 30, 255);
  engine::Color32 out;
  in.u = 0.25f;
  // A true result keeps the pixel and false drops it. With a fill of 0.5, u 0.25 is kept, u 0.5 is
  // kept too because the limit is inclusive, and u 0.75 is dropped.
  ASSERT_TRUE(MaskedMaskShader::Fragment(in, out));
  EXPECT_EQ(out.g, 20);
  in.u = 0.5f;
  EXPECT_TRUE(MaskedMaskShader::Fragment(in, out));
  in.u = 0.75f;
  EXPECT_FALSE(MaskedMaskShader::Fragment(in, out));
  material.SetFloat("_Fill", 0);
  in.u = 0.01f;
  EXPECT_FALSE(MaskedMaskShader::Fragment(in, out)) << "fill 0 shows nothing";
}

TEST_F(MaskedObjectTest, ControllerWritesTheSummedMaskIntoIt) {
  auto o = engine::Object::Create("bar");
  // The renderer has to be added before the mask, which otherwise disables itself on creation.
  o->AddComponent<engine::SpriteRenderer>();
  auto* masked = o->AddComponent<MaskedObject>();
  auto* controller = o->AddComponent<Kestrova::ScriptedAnimations::ScriptedAnimationController>();
  auto fill = std::make_shared<Kestrova::ScriptedAnimations::Animation_test_probe>();
  fill->writeMask = true;
  fill->SetRepeat(0);
  // The high speed lets the animation reach the follow value of 0.6 in a single short step.
  fill->SetSpeed(1000);
  fill->SetMode(Kestrova::ScriptedAnimations::AnimationFrame::Mode::FOLLOW);
  controller->SetAnimation(Vantor::PlayObj::Event::CODE_ANI, fill);
  controller->PlayAnimationSlot(Vantor::PlayObj::Event::CODE_ANI);
  fill->SetFollowValue(0.6f);
  engine->Step(0.01f);
  controller->Animate();
  // Animate sets the component's fill; it takes this further frame to copy the fill into the
  // material.
  engine->Step(0.01f);
  EXPECT_FLOAT_EQ(masked->fill, 0.6f);
  EXPECT_FLOAT_EQ(masked->maskedMaterial->GetFloat("_Fill"), 0.6f);
}

}  // namespace
