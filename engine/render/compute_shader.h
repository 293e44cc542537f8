#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/compute_buffer.h"
#include "engine/render/compute_kernel.h"
#include "engine/render/texture.h"

namespace engine {

// A compute program: named CPU kernels with per-kernel bindings of textures, buffers and values, run
// by Dispatch. Obtained from ComputeShaderRegistry::Load.
class ComputeShader {
 public:
  ComputeShader(std::string name, std::vector<ComputeKernel> kernels);

  const std::string& name() const { return name_; }

  // The kernel's index, or −1 when the program has no kernel of that name.
  int FindKernel(const std::string& kernelName) const;
  bool HasKernel(const std::string& kernelName) const { return FindKernel(kernelName) >= 0; }

  void SetTexture(int kernel, const std::string& name, std::shared_ptr<const Texture> texture);
  void SetBuffer(int kernel, const std::string& name, std::shared_ptr<ComputeBuffer> buffer);
  // Values are shared by every kernel of the program.
  void SetInt(const std::string& name, int value);
  void SetFloat(const std::string& name, float value);

  // Runs the kernel over groupsX × groupsY × groupsZ thread groups. An unknown kernel index logs an
  // error and runs nothing.
  void Dispatch(int kernel, std::uint32_t groupsX, std::uint32_t groupsY, std::uint32_t groupsZ);

 private:
  struct Bindings {
    std::map<std::string, std::shared_ptr<const Texture>> textures;
    std::map<std::string, std::shared_ptr<ComputeBuffer>> buffers;
  };

  std::string name_;
  std::vector<ComputeKernel> kernels_;
  std::vector<Bindings> bindings_;
  std::map<std::string, int> ints_;
  std::map<std::string, float> floats_;
};

}  // namespace engine
