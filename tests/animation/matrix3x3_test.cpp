/*
 * Checks that matrix operations act on a point in the order they are called, and that the decaying
 * cosine has the right start, decay and offset.
 */
#include "animation/scripted_animations/utils/matrix3x3.h"

#include <gtest/gtest.h>

#include <cmath>

#include "animation/scripted_animations/utils/math_helper.h"

using Kestrova::ScriptedAnimations::Utils::MathHelper;
using Kestrova::ScriptedAnimations::Utils::Matrix3x3;

namespace {

TEST(Matrix3x3Test, OperationsApplyToAPointInCallOrder) {
  Matrix3x3 m;
  EXPECT_EQ(m.ToString(), "[[1 0 0 ][0 1 0 ][0 0 1 ]]");

  m.Translate(1, 2);
  EXPECT_FLOAT_EQ(m.tx(), 1);
  EXPECT_FLOAT_EQ(m.ty(), 2);

  m.Reset();
  m.Translate(1, 0);
  m.Rotate(3.1415927f / 2);  // counter-clockwise
  EXPECT_NEAR(m.tx(), 0, 1e-6f);
  EXPECT_NEAR(m.ty(), 1, 1e-6f);

  // The weaving slide: p moved by h along the direction a + pi/2.
  const float a = std::atan2(4.0f, 3.0f);
  // With a = atan2(4, 3), the first rotation turns (3, 4) to (5, 0), the shift makes it (5, 1),
  // and rotating back gives (3 - 0.8, 4 + 0.6) = (2.2, 4.6).
  m.Reset();
  m.Translate(3, 4);
  m.Rotate(-a);
  m.Translate(0, 1);
  m.Rotate(a);
  EXPECT_NEAR(m.tx(), 2.2f, 1e-5f);
  EXPECT_NEAR(m.ty(), 4.6f, 1e-5f);

  m.Reset();
  m.Scale(2, 0.5f);
  // Translating after scaling leaves the offset at 1, unscaled, in the bottom row.
  m.Translate(1, 1);
  EXPECT_EQ(m.ToString(), "[[2 0 0 ][0 0.5 0 ][1 1 1 ]]");
}

TEST(MathHelperTest, CosDecreasingStartsAtItsHeightAndDecays) {
  for (float w : {0.0f, 1.0f, 4.5f, 10.0f}) EXPECT_FLOAT_EQ(MathHelper::CosDecreasing(0, w, 1, 0, 0), 1) << w;
  EXPECT_NEAR(MathHelper::CosDecreasing(1, 4.5f, 1, 0, 0), 0, 1e-6f);
  EXPECT_NEAR(MathHelper::CosDecreasing(1, 0, 2, 0, 0), 2 / 2.7182817f, 1e-6f);  // 1/e of the amplitude
  EXPECT_NEAR(MathHelper::CosDecreasing(1, 1, 1, 0, 3), 3 - 1 / 2.7182817f, 1e-6f);  // cos(pi) = -1, offset
}

}  // namespace
