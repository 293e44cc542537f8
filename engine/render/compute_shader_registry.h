#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/compute_kernel.h"
#include "engine/render/compute_shader.h"

namespace engine {

// Compute programs by name: a program is a list of kernels registered together, standing where a
// graphics card would run a compute shader. Registering an existing name replaces the program.
class ComputeShaderRegistry {
 public:
  static void Register(const std::string& programName, std::vector<ComputeKernel> kernels);
  // A fresh instance of the program (its own bindings), or null when none has that name.
  static std::shared_ptr<ComputeShader> Load(const std::string& programName);
  static bool supportsComputeShaders();
  // Lets tests run the fallback paths of callers.
  static void SetSupportsComputeShaders(bool supported);
  // No programs, compute supported.
  static void Reset();
};

}  // namespace engine
