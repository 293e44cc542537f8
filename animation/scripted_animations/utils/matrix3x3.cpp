/*
 * Keeps a running product of 2D operations. Translate, Scale and Rotate each fill the operand
 * through SetOperand, and MutiplyBy folds it into the current transform. The operand stays in
 * place afterwards, so a further direct call to MutiplyBy applies the last operation again.
 */
#include "animation/scripted_animations/utils/matrix3x3.h"

#include <charconv>
#include <cmath>

namespace Kestrova::ScriptedAnimations::Utils {

Matrix3x3::Matrix3x3() { Reset(); }

void Matrix3x3::SetIdentity(Array& a) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) a[i][j] = i == j ? 1.0f : 0.0f;
}

void Matrix3x3::Reset() {
  SetIdentity(m_array1);
  SetIdentity(m_array2);
  SetIdentity(m_array3);
}

void Matrix3x3::SetOperand(float a00, float a01, float a10, float a11, float a20, float a21) {
  m_array2[0][0] = a00;
  m_array2[0][1] = a01;
  m_array2[0][2] = 0;
  m_array2[1][0] = a10;
  m_array2[1][1] = a11;
  m_array2[1][2] = 0;
  m_array2[2][0] = a20;
  m_array2[2][1] = a21;
  m_array2[2][2] = 1;
}

void Matrix3x3::Translate(float tx, float ty) {
  SetOperand(1, 0, 0, 1, tx, ty);
  MutiplyBy();
}

void Matrix3x3::Scale(float sx, float sy) {
  SetOperand(sx, 0, 0, sy, 0, 0);
  MutiplyBy();
}

void Matrix3x3::Rotate(float q) {
  const float c = std::cos(q);
  const float s = std::sin(q);
  // The rows are the images of the axes: a quarter turn takes (1, 0) to (0, 1).
  SetOperand(c, s, -s, c, 0, 0);
  MutiplyBy();
}

void Matrix3x3::MutiplyBy() {
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      float sum = 0;
      for (int k = 0; k < 3; ++k) sum += m_array1[i][k] * m_array2[k][j];
      // The product goes to scratch space first, because the remaining sums still read the old
      // m_array1.
      m_array3[i][j] = sum;
    }
  }
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) m_array1[i][j] = m_array3[i][j];
}

std::string Matrix3x3::ToString() const {
  std::string out = "[";
  char buffer[32];
  for (int i = 0; i < 3; ++i) {
    out += "[";
    for (int j = 0; j < 3; ++j) {
      // The shortest text that reads back as the same float.
      const float value = m_array1[i][j] == 0.0f ? 0.0f : m_array1[i][j];  // no "-0"
      auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
      // to_chars writes no terminating zero, so the end of the text comes from result.ptr.
      out.append(buffer, result.ptr);
      out += " ";
    }
    out += "]";
  }
  out += "]";
  return out;
}

}  // namespace Kestrova::ScriptedAnimations::Utils
