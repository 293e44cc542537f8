#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "animation/particles_controller.h"
#include "engine/camera.h"
#include "engine/render/color_bytes.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture2d.h"
#include "particles_fixture.h"

using engine::Color32;

// A 64 × 64 target over two world units each way from the origin: 16 pixels per unit.
class ParticlesRenderTest : public ParticlesTest {
 protected:
  void SetUp() override {
    ParticlesTest::SetUp();
    WriteDefaultParticle();

    target = std::make_shared<engine::RenderTexture>(64, 64);
    auto cam = engine::Object::Create("Camera");
    cam->transform().SetPosition(engine::Vector3(0, 0, -10));
    auto* c = cam->AddComponent<engine::Camera>();
    c->orthographicSize = 2;
    c->backgroundColor = engine::Color(0, 0, 0, 1);
    c->SetTargetTexture(target);
  }

  // Lit pixels, and their box.
  struct Ink {
    int count = 0, x0 = 64, y0 = 64, x1 = -1, y1 = -1;
  };
  Ink Lit() const {
    Ink ink;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        const Color32 p = target->texels().At(x, y);
        if (p.r == 0 && p.g == 0 && p.b == 0) continue;
        ++ink.count;
        ink.x0 = std::min(ink.x0, x), ink.y0 = std::min(ink.y0, y);
        ink.x1 = std::max(ink.x1, x), ink.y1 = std::max(ink.y1, y);
      }
    return ink;
  }

  std::shared_ptr<engine::RenderTexture> target;
};

TEST_F(ParticlesRenderTest, ParticlesShowAsQuadsOfTheDefaultPictureAndVanishWithTheirLife) {
  // Rain keeps its size to the end of its life, so any quad left over in the buffer would still show.
  ParticlesController* e = Emitter(CustomParticleTypes::RainShower);
  e->imageRes = nullptr;  // falls back to "default_particle"
  e->size = 40;
  anchor->transform().SetPosition(engine::Vector3(0.5f, -0.5f, 0));
  // The emitter object stands elsewhere: the particles still show at their anchor.
  e->object().transform().SetPosition(engine::Vector3(-1, 1, 0));
  Step();
  ASSERT_NE(e->imageRes, nullptr);
  EXPECT_EQ(Lit().count, 0);

  for (int i = 0; i < 3; ++i) e->CreateParticle();  // three on one spot, standing still
  Step();
  // Half-extents of 0.1 × 40 × 0.15 × (0.75 to 1.25) = 7 to 12 pixels, of which the picture's opaque
  // middle covers three quarters: a square of 11 to 18 pixels around (40, 24).
  const Ink ink = Lit();
  EXPECT_GT(ink.count, 80);
  EXPECT_LT(ink.count, 450);
  EXPECT_GE(ink.x0, 28);
  EXPECT_LE(ink.x1, 52);
  EXPECT_GE(ink.y0, 12);
  EXPECT_LE(ink.y1, 36);
  EXPECT_EQ(target->texels().At(40, 24), (Color32{255, 255, 255, 255}));

  Step(24);  // six seconds of life: the quads left in the buffer are transparent
  EXPECT_TRUE(e->particles.empty());
  EXPECT_EQ(Lit().count, 0);
  EXPECT_TRUE(logged.empty()) << logged.front();
}
