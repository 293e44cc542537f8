/*
 * Registers compute kernels written as C++ lambdas, loads them by name, binds their resources and
 * dispatches them in thread groups. The first test counts visible pixels to show which ones a
 * given number of groups reaches, the second records thread ids and tries a buffer before and
 * after its release.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/compute_buffer.h"
#include "engine/render/compute_shader_registry.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture2d.h"
#include "render_fixture.h"

using namespace engine;

namespace {

// Counts pixels with alpha above 0 ("Count") after zeroing the counter ("Init").
void RegisterAlphaCounter() {
  ComputeKernel init{"Init", {1, 1, 1}, [](const KernelThread&, const KernelResources& res) {
                       if (auto* counter = res.buffer("Result")->element<std::int32_t>(0)) *counter = 0;
                     }};
  // Each group is 8 × 8 threads, one per pixel. Groups may reach past the image, so a thread
  // outside it must return before reading a texel.
  ComputeKernel count{"Count", {8, 8, 1}, [](const KernelThread& t, const KernelResources& res) {
                        const Texture* image = res.texture("Image");
                        int x = static_cast<int>(t.dispatchThreadId[0]);
                        int y = static_cast<int>(t.dispatchThreadId[1]);
                        if (!image || x >= image->width() || y >= image->height()) return;
                        if (image->texels().At(x, y).a > 0) ++*res.buffer("Result")->element<std::int32_t>(0);
                      }};
  ComputeShaderRegistry::Register("Counter", {init, count});
}

}  // namespace

class ComputeShaderTest : public RenderFixture {};

TEST_F(ComputeShaderTest, CountsPixelsOverTheDispatchedThreadGroups) {
  RegisterAlphaCounter();
  auto shader = ComputeShaderRegistry::Load("Counter");
  ASSERT_NE(shader, nullptr);
  int init = shader->FindKernel("Init");
  int count = shader->FindKernel("Count");
  ASSERT_GE(init, 0);
  ASSERT_GE(count, 0);
  EXPECT_EQ(shader->FindKernel("Missing"), -1);

  // 20 × 12, visible pixels at (1, 1), (10, 5) and (17, 9); (17, 9) lies beyond the last whole group.
  auto image = std::make_shared<RenderTexture>(20, 12);
  image->colorBuffer().At(1, 1).a = 255;
  image->colorBuffer().At(10, 5).a = 1;
  image->colorBuffer().At(17, 9).a = 10;
  // One element of four bytes, matching the int32 that the kernels read and write.
  auto result = std::make_shared<ComputeBuffer>(1, 4);
  // Bindings belong to a kernel, so the shared counter has to be bound to both.
  shader->SetBuffer(init, "Result", result);
  shader->SetBuffer(count, "Result", result);
  shader->SetTexture(count, "Image", image);

  // Init comes first because Count only adds; without it the totals of earlier runs would carry
  // over. The −1 differs from any real count.
  auto run = [&](std::uint32_t gx, std::uint32_t gy) {
    shader->Dispatch(init, 1, 1, 1);
    shader->Dispatch(count, gx, gy, 1);
    std::int32_t out[1] = {-1};
    result->GetData(std::span<std::int32_t>(out));
    return out[0];
  };
  // 20 / 8 = 2 and 12 / 8 = 1 groups cover 16 × 8 pixels, which leaves out (17, 9).
  EXPECT_EQ(run(20 / 8, 12 / 8), 2);                   // whole groups only
  // 27 / 8 = 3 and 19 / 8 = 2 groups cover 24 × 16, more than the image.
  EXPECT_EQ(run((20 + 7) / 8, (12 + 7) / 8), 3);       // rounded up covers the rest
  // Zero groups in one direction run no thread, so the freshly zeroed counter is read back.
  EXPECT_EQ(run(0, 1), 0);

  // Another load has its own bindings; an unknown kernel runs nothing.
  auto other = ComputeShaderRegistry::Load("Counter");
  other->Dispatch(other->FindKernel("Count"), 3, 2, 1);  // no texture bound: nothing counted
  shader->Dispatch(7, 1, 1, 1);
  EXPECT_EQ(logged.size(), 1u);
  EXPECT_EQ(ComputeShaderRegistry::Load("Nope"), nullptr);
}

TEST_F(ComputeShaderTest, ThreadIdsFollowGroupSizeAndAReleasedBufferIgnoresWrites) {
  std::vector<std::array<std::uint32_t, 3>> seen;
  // The kernel writes to a local variable by reference, so it may be dispatched only while this
  // test runs.
  ComputeShaderRegistry::Register("Ids", {{"Main", {2, 1, 1}, [&](const KernelThread& t, const KernelResources&) {
                                            seen.push_back(t.dispatchThreadId);
                                          }}});
  auto shader = ComputeShaderRegistry::Load("Ids");
  shader->Dispatch(0, 2, 2, 1);
  // Four groups of two threads make eight calls, with x advancing before y. Entry 2 opens the
  // second group, at x = 1·2 + 0; entry 4 opens the second row.
  ASSERT_EQ(seen.size(), 8u);
  EXPECT_EQ(seen[2], (std::array<std::uint32_t, 3>{2, 0, 0}));
  EXPECT_EQ(seen[4], (std::array<std::uint32_t, 3>{0, 1, 0}));

  ComputeBuffer buffer(2, 4);
  const std::int32_t values[2] = {5, 6};
  buffer.SetData(std::span<const std::int32_t>(values));
  EXPECT_EQ(*buffer.element<std::int32_t>(1), 6);
  buffer.Release();
  EXPECT_FALSE(buffer.isValid());
  EXPECT_EQ(buffer.element<std::int32_t>(0), nullptr);
  buffer.SetData(std::span<const std::int32_t>(values));  // no effect, no crash

  EXPECT_TRUE(ComputeShaderRegistry::supportsComputeShaders());
  ComputeShaderRegistry::SetSupportsComputeShaders(false);
  EXPECT_FALSE(ComputeShaderRegistry::supportsComputeShaders());
}
