/*
 * Checks that the analyzer's pixel count equals the number of pixels written with a nonzero alpha.
 * A test builds a texture or render target on the CPU, passes it to the analyzer created in SetUp
 * and compares the returned count. Later tests reuse one analyzer over several calls to show that
 * no earlier total leaks into the next, and that a missing texture, a released analyzer or an
 * absent program gives 0.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "animation/draw_layer_shaders.h"
#include "animation/image_analyzer.h"
#include "engine/render/compute_shader_registry.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture2d.h"

using engine::Color32;
using Vantor::ImageAnalyzer;

namespace {

class ImageAnalyzerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registration has to come first, because Load finds the program by name.
    Kestrova::DrawLayerShaders::EnsureRegistered();
    analyzer = std::make_unique<ImageAnalyzer>(engine::ComputeShaderRegistry::Load("DrawLayerShader"));
  }

  // A texture whose first `opaque` pixels (row by row from the bottom) have the alpha, the rest 0.
  static std::shared_ptr<engine::Texture2D> Texture(int w, int h, int opaque, std::uint8_t alpha = 255) {
    auto t = std::make_shared<engine::Texture2D>(w, h);
    auto pixels = t->GetPixels32();
    // There is no bounds check, so `opaque` must not exceed w * h. Colour stays black, leaving
    // alpha as the sole difference: 50 pixels at 12 x 12 fill four rows and two pixels of the
    // fifth.
    for (int i = 0; i < opaque; ++i) pixels[static_cast<std::size_t>(i)] = Color32(0, 0, 0, alpha);
    t->SetPixels32(pixels);
    t->Apply();
    return t;
  }

  std::unique_ptr<ImageAnalyzer> analyzer;
};

TEST_F(ImageAnalyzerTest, CountsEveryPixelThatIsNotFullyTransparent) {
  struct Case {
    const char* name;
    int w, h, opaque;
    std::uint8_t alpha;
    int count;
  };
  for (const Case c : {Case{"blank", 16, 16, 0, 255, 0}, Case{"37 pixels", 16, 16, 37, 255, 37},
                       Case{"12 x 12, beyond the whole groups", 12, 12, 144, 255, 144},
                       Case{"5 x 5, under one group", 5, 5, 25, 255, 25}, Case{"alpha 1/255", 12, 12, 50, 1, 50},
                       Case{"alpha 0", 12, 12, 50, 0, 0}, Case{"1024 x 1024", 1024, 1024, 1000000, 200, 1000000}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(analyzer->GetAlphaPixelCount(Texture(c.w, c.h, c.opaque, c.alpha)), c.count);
  }
}

TEST_F(ImageAnalyzerTest, CountsRenderTexturesAndCarriesNothingOver) {
  auto target = std::make_shared<engine::RenderTexture>(12, 12);
  target->Clear(Color32(0, 0, 0, 0));
  target->colorBuffer().At(11, 11) = Color32(1, 2, 3, 4);
  // Starting with 64 makes a leftover total visible: the next call would return 65 instead of 1,
  // and the repeated call would expose a smaller leak.
  EXPECT_EQ(analyzer->GetAlphaPixelCount(Texture(8, 8, 64)), 64);
  EXPECT_EQ(analyzer->GetAlphaPixelCount(target), 1);
  EXPECT_EQ(analyzer->GetAlphaPixelCount(target), 1);
  EXPECT_EQ(analyzer->GetAlphaPixelCount(nullptr), 0);
}

TEST_F(ImageAnalyzerTest, AReleasedAnalyzerCountsNothing) {
  auto texture = Texture(8, 8, 10);
  ASSERT_EQ(analyzer->GetAlphaPixelCount(texture), 10);
  analyzer->Release();
  EXPECT_EQ(analyzer->GetAlphaPixelCount(texture), 0);
  // A second Release must be harmless.
  analyzer->Release();
  ImageAnalyzer withoutProgram(nullptr);
  EXPECT_EQ(withoutProgram.GetAlphaPixelCount(texture), 0);
}

}  // namespace
