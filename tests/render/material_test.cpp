/*
 * Covers how a material stores properties and keywords, how it behaves when copied, and how it
 * finds its shader. The shader is looked up by name in the global registry whenever it is asked
 * for, so registering or resetting shaders changes what an existing material returns. That
 * registry is shared state, and the last test resets it after adding its own shader.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/material.h"
#include "engine/render/shader_registry.h"
#include "engine/render/texture2d.h"
#include "render_fixture.h"

using namespace engine;

class MaterialTest : public RenderFixture {};

TEST_F(MaterialTest, PropertiesKeywordsAndDefaults) {
  Material m("Sprites/Default");
  auto texture = std::make_shared<Texture2D>(2, 2);
  m.SetTexture("_EraseTex", texture);
  m.SetColor("_Color", {0.5f, 0.25f, 1.0f, 1.0f});
  m.SetFloat("_Fill", 0.75f);
  // Setting a name again replaces its value, and enabling a keyword twice below leaves a single
  // entry.
  m.SetFloat("_Fill", 0.5f);
  m.SetVector("_Offset", {1, 2, 3, 4});
  m.EnableKeyword("_STRAIGHT_ALPHA_INPUT");
  m.EnableKeyword("_STRAIGHT_ALPHA_INPUT");

  EXPECT_EQ(m.GetTexture("_EraseTex"), texture);
  EXPECT_EQ(m.GetTexture("_MainTex"), nullptr);
  EXPECT_EQ(m.color(), (Color{0.5f, 0.25f, 1.0f, 1.0f}));
  // A property that was never set reads as a neutral value instead of failing: white for a colour,
  // 0 for a float, null for a texture.
  EXPECT_EQ(m.GetColor("_Tint"), (Color{1, 1, 1, 1}));
  EXPECT_FLOAT_EQ(m.GetFloat("_Fill"), 0.5f);
  EXPECT_FLOAT_EQ(m.GetFloat("_Missing"), 0.0f);
  EXPECT_EQ(m.GetVector("_Offset")[3], 4.0f);
  EXPECT_TRUE(m.HasProperty("_Fill"));
  EXPECT_FALSE(m.HasProperty("_Nothing"));
  EXPECT_TRUE(m.IsKeywordEnabled("_STRAIGHT_ALPHA_INPUT"));
  EXPECT_EQ(m.enabledKeywords().size(), 1u);
  m.DisableKeyword("_STRAIGHT_ALPHA_INPUT");
  EXPECT_FALSE(m.IsKeywordEnabled("_STRAIGHT_ALPHA_INPUT"));
}

TEST_F(MaterialTest, CopiesAreIndependentButShareTextures) {
  Material original("Sprites/Default");
  auto texture = std::make_shared<Texture2D>(1, 1);
  original.SetMainTexture(texture);
  original.SetFloat("_Fill", 1.0f);

  Material copy(original);
  copy.SetFloat("_Fill", 0.0f);
  // Changes made to the copy must not reach the original, but both hold the same texture object.
  copy.SetShader("Sprites/Additive");
  copy.EnableKeyword("K");

  EXPECT_FLOAT_EQ(original.GetFloat("_Fill"), 1.0f);
  EXPECT_EQ(original.shader()->blend, BlendMode::AlphaBlend);
  EXPECT_EQ(copy.shader()->blend, BlendMode::Additive);
  EXPECT_FALSE(original.IsKeywordEnabled("K"));
  EXPECT_EQ(copy.mainTexture(), texture);
}

TEST_F(MaterialTest, RenderQueueAndShaderFollowTheRegistry) {
  Material m("Test/Late");
  EXPECT_EQ(m.shader(), nullptr);
  // With no shader to ask, the queue falls back to transparent. Registering one supplies its own
  // queue, and a queue set on the material wins over both.
  EXPECT_EQ(m.renderQueue(), kRenderQueueTransparent);

  ShaderRegistry::Register("Test/Late", [](const FragmentInput&, Color32& out) {
    out = kWhite32;
    return true;
  }, BlendMode::Replace, kRenderQueueGeometry);
  ASSERT_NE(m.shader(), nullptr);  // registered after the material was made
  EXPECT_EQ(m.renderQueue(), kRenderQueueGeometry);
  m.SetRenderQueue(3100);
  EXPECT_EQ(m.renderQueue(), 3100);

  // Drops the shader registered above while the built-in ones can still be found.
  ShaderRegistry::Reset();
  EXPECT_EQ(m.shader(), nullptr);
  EXPECT_NE(ShaderRegistry::Find("Sprites/Default"), nullptr);
  EXPECT_NE(ShaderRegistry::Find("Particles/Additive"), nullptr);
}
