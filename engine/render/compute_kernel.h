#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

class ComputeBuffer;
class Texture;

// What one invocation of a compute kernel sees. Kernels run on the CPU, one invocation per thread,
// sequentially in a fixed order (groups by z, y, x; threads by z, y, x within a group), so a kernel
// may update its buffers with plain arithmetic where a graphics card would need atomics, and results
// are deterministic.
struct KernelThread {
  std::array<std::uint32_t, 3> groupId{};           // which thread group
  std::array<std::uint32_t, 3> groupThreadId{};     // the thread within its group
  std::array<std::uint32_t, 3> dispatchThreadId{};  // groupId × group size + groupThreadId
};

// The resources bound to a kernel by name; null when nothing is bound under that name.
class KernelResources {
 public:
  virtual ~KernelResources() = default;
  virtual const Texture* texture(const std::string& name) const = 0;
  virtual ComputeBuffer* buffer(const std::string& name) const = 0;
  virtual int intValue(const std::string& name) const = 0;
  virtual float floatValue(const std::string& name) const = 0;
};

using KernelFunction = std::function<void(const KernelThread& thread, const KernelResources& resources)>;

// A whole dispatch: the thread-group counts and the kernel's group size.
struct KernelDispatch {
  std::array<std::uint32_t, 3> groups{};
  std::array<std::uint32_t, 3> groupSize{};
};

// Runs every thread of a dispatch in one call, as the per-thread function would in its fixed order;
// kernels over many pixels use it to keep the per-thread calls out of their inner loop.
using DispatchFunction = std::function<void(const KernelDispatch& dispatch, const KernelResources& resources)>;

// A kernel of a compute program: a name, the thread-group size and the function run per thread.
struct ComputeKernel {
  std::string name;
  std::array<std::uint32_t, 3> groupSize{8, 8, 1};
  KernelFunction function;
  DispatchFunction dispatch = {};  // when set, runs the dispatch in place of `function`
};

}  // namespace engine
