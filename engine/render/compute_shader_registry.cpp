/*
 * Keeps one process-wide table of kernel lists by program name and builds a separate ComputeShader
 * from it on each Load. The support flag is only stored and reported here: Load does not consult
 * it.
 */
#include "engine/render/compute_shader_registry.h"

#include <map>

namespace engine {
namespace {

struct Registry {
  std::map<std::string, std::vector<ComputeKernel>> programs;
  bool supported = true;
};

// Built on first use, so registering from another file's static initializer works in any order.
Registry& Instance() {
  static Registry registry;
  return registry;
}

}  // namespace

void ComputeShaderRegistry::Register(const std::string& programName, std::vector<ComputeKernel> kernels) {
  Instance().programs[programName] = std::move(kernels);
}

std::shared_ptr<ComputeShader> ComputeShaderRegistry::Load(const std::string& programName) {
  auto& programs = Instance().programs;
  auto it = programs.find(programName);
  if (it == programs.end()) return nullptr;
  // The kernel list is copied, so replacing the program or calling Reset leaves loaded shaders
  // unchanged.
  return std::make_shared<ComputeShader>(programName, it->second);
}

bool ComputeShaderRegistry::supportsComputeShaders() { return Instance().supported; }

void ComputeShaderRegistry::SetSupportsComputeShaders(bool supported) { Instance().supported = supported; }

void ComputeShaderRegistry::Reset() { Instance() = Registry{}; }

}  // namespace engine
