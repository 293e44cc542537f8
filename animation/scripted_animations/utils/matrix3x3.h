#pragma once

#include <string>

namespace Kestrova::ScriptedAnimations::Utils {

// A 2D affine transform built step by step. Points are row vectors: (x, y) maps to (x, y, 1) x M, so
// translations sit in the third row and each operation multiplies M on the right, which applies the
// operations to a point in the order in which they were called.
class Matrix3x3 {
 public:
  Matrix3x3();

  // Every matrix becomes identity.
  void Reset();
  void Translate(float tx, float ty);
  void Scale(float sx, float sy);
  // A counter-clockwise turn by `q` radians.
  void Rotate(float q);
  // M = M x operand.
  void MutiplyBy();

  // Where the origin lands.
  float tx() const { return m_array1[2][0]; }
  float ty() const { return m_array1[2][1]; }
  float At(int row, int column) const { return m_array1[row][column]; }

  // "[[1 0 0 ][0 1 0 ][0 0 1 ]]" for identity.
  std::string ToString() const;

 private:
  using Array = float[3][3];
  static void SetIdentity(Array& a);
  void SetOperand(float a00, float a01, float a10, float a11, float a20, float a21);

  Array m_array1;  // the current transform
  Array m_array2;  // the operand of the last operation
  Array m_array3;  // scratch space for the product
};

}  // namespace Kestrova::ScriptedAnimations::Utils
