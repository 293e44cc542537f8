#pragma once

namespace engine {

// The kinds of graphics API that platforms tell apart.
enum class GraphicsDeviceType { OpenGLES2, OpenGLES3, Metal, Vulkan, Direct3D11, Software };

// What code that reads rendered pixels back asks of the graphics API in use: this engine renders in
// software, with the first row of every Texture2D and render target at the bottom.
class GraphicsDevice {
 public:
  static GraphicsDeviceType type() { return GraphicsDeviceType::Software; }
  // Whether row 0 of a texture and of a render target is the bottom row (it is here).
  static bool TexturesStartAtBottom() { return true; }
};

}  // namespace engine
