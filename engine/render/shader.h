#pragma once

#include <functional>
#include <string>

#include "engine/render/blend_mode.h"
#include "engine/render/color_bytes.h"
#include "engine/render/fragment_span.h"

namespace engine {

class Material;
class Texture;

// What the fragment stage of a shader sees for one covered pixel.
struct FragmentInput {
  float u = 0.0f;  // interpolated texture coordinate
  float v = 0.0f;
  Color32 color;        // interpolated vertex colour
  int x = 0;                 // the target pixel
  int y = 0;
  Color32 destination;  // what the target holds there before this fragment
  const Material* material = nullptr;
  const Texture* mainTexture = nullptr;  // the material's "_MainTex" (or a blit's source)
  Color32 tint = kWhite32;          // the material's "_Color", white when unset
};

// Computes the fragment's colour into `out`; returning false discards the fragment (nothing is
// written). It may be called from several threads at once (see Rasterizer::Draw), so it reads its
// inputs and changes nothing else.
using FragmentFunction = std::function<bool(const FragmentInput& in, Color32& out)>;

// Render queues: lower draws first.
inline constexpr int kRenderQueueGeometry = 2000;
inline constexpr int kRenderQueueTransparent = 3000;

// A shader: a C++ fragment function with the blend mode that combines its output with the target.
struct Shader {
  std::string name;
  FragmentFunction fragment;
  BlendMode blend = BlendMode::AlphaBlend;
  int renderQueue = kRenderQueueTransparent;
  // Optional: shades whole runs in place of `fragment` and `blend` (vertex colours are taken from the
  // first vertex). `fragment` is still required.
  SpanFunction span = {};
  // Set when what the shader draws depends only on the draw (vertices, material, textures and the
  // pixels already there) and each texture is read only within a texel of the pixel's own (u, v). A
  // camera drawing the same list into its texture again then redraws only the rows whose textures
  // changed.
  bool readsAtItsCoordinate = false;
};

}  // namespace engine
