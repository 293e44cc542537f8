/*
 * Stores the resources bound to each kernel of a program and runs kernels on the calling thread.
 * Textures and buffers are kept per kernel index, while ints and floats are shared by the whole
 * program. Dispatch wraps both in a BoundResources view, then hands the kernel either the whole
 * dispatch at once or one thread at a time. Bindings persist between dispatches until they are
 * replaced.
 */
#include "engine/render/compute_shader.h"

#include "engine/render/render_log.h"

namespace engine {
namespace {

// Looks names up in the shader's own maps at the moment a kernel asks. It holds references and
// copies nothing, so it must not outlive the Dispatch call that creates it.
class BoundResources : public KernelResources {
 public:
  BoundResources(const std::map<std::string, std::shared_ptr<const Texture>>& textures,
                 const std::map<std::string, std::shared_ptr<ComputeBuffer>>& buffers,
                 const std::map<std::string, int>& ints, const std::map<std::string, float>& floats)
      : textures_(textures), buffers_(buffers), ints_(ints), floats_(floats) {}

  const Texture* texture(const std::string& name) const override {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second.get();
  }
  ComputeBuffer* buffer(const std::string& name) const override {
    auto it = buffers_.find(name);
    return it == buffers_.end() ? nullptr : it->second.get();
  }
  int intValue(const std::string& name) const override {
    auto it = ints_.find(name);
    // An unset value reads as 0, so a kernel cannot tell it from one set to 0.
    return it == ints_.end() ? 0 : it->second;
  }
  float floatValue(const std::string& name) const override {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
  }

 private:
  const std::map<std::string, std::shared_ptr<const Texture>>& textures_;
  const std::map<std::string, std::shared_ptr<ComputeBuffer>>& buffers_;
  const std::map<std::string, int>& ints_;
  const std::map<std::string, float>& floats_;
};

}  // namespace

// bindings_ is sized from the member kernels_, which is declared before it and so already filled;
// the parameter has been moved from by then. One entry per kernel lets a single index check cover
// both vectors.
ComputeShader::ComputeShader(std::string name, std::vector<ComputeKernel> kernels)
    : name_(std::move(name)), kernels_(std::move(kernels)), bindings_(kernels_.size()) {}

int ComputeShader::FindKernel(const std::string& kernelName) const {
  for (std::size_t i = 0; i < kernels_.size(); ++i) {
    // With duplicate names the first kernel wins.
    if (kernels_[i].name == kernelName) return static_cast<int>(i);
  }
  return -1;
}

void ComputeShader::SetTexture(int kernel, const std::string& name, std::shared_ptr<const Texture> texture) {
  if (kernel < 0 || kernel >= static_cast<int>(kernels_.size())) {
    RenderLog::Error("ComputeShader '" + name_ + "': SetTexture on an unknown kernel");
    return;
  }
  // Shares ownership, so the texture stays alive while bound. Binding a name again replaces the
  // earlier texture, and a null pointer makes the lookup return null.
  bindings_[static_cast<std::size_t>(kernel)].textures[name] = std::move(texture);
}

void ComputeShader::SetBuffer(int kernel, const std::string& name, std::shared_ptr<ComputeBuffer> buffer) {
  if (kernel < 0 || kernel >= static_cast<int>(kernels_.size())) {
    RenderLog::Error("ComputeShader '" + name_ + "': SetBuffer on an unknown kernel");
    return;
  }
  bindings_[static_cast<std::size_t>(kernel)].buffers[name] = std::move(buffer);
}

void ComputeShader::SetInt(const std::string& name, int value) { ints_[name] = value; }

void ComputeShader::SetFloat(const std::string& name, float value) { floats_[name] = value; }

void ComputeShader::Dispatch(int kernel, std::uint32_t groupsX, std::uint32_t groupsY, std::uint32_t groupsZ) {
  if (kernel < 0 || kernel >= static_cast<int>(kernels_.size())) {
    RenderLog::Error("ComputeShader '" + name_ + "': Dispatch of an unknown kernel");
    return;
  }
  const ComputeKernel& k = kernels_[static_cast<std::size_t>(kernel)];
  // A kernel with neither function set is skipped without logging an error.
  if (!k.function && !k.dispatch) return;
  const Bindings& b = bindings_[static_cast<std::size_t>(kernel)];
  BoundResources resources(b.textures, b.buffers, ints_, floats_);
  // The whole-dispatch function takes precedence when both are set, and it must do its own looping
  // over groups and threads.
  if (k.dispatch) {
    k.dispatch(KernelDispatch{{groupsX, groupsY, groupsZ}, k.groupSize}, resources);
    return;
  }
  KernelThread t;
  for (std::uint32_t gz = 0; gz < groupsZ; ++gz) {
    for (std::uint32_t gy = 0; gy < groupsY; ++gy) {
      for (std::uint32_t gx = 0; gx < groupsX; ++gx) {
        t.groupId = {gx, gy, gz};
        for (std::uint32_t tz = 0; tz < k.groupSize[2]; ++tz) {
          for (std::uint32_t ty = 0; ty < k.groupSize[1]; ++ty) {
            for (std::uint32_t tx = 0; tx < k.groupSize[0]; ++tx) {
              t.groupThreadId = {tx, ty, tz};
              // With a group size of 8, thread 3 of group 2 gets 2 * 8 + 3 = 19 on that axis. A
              // zero group count or size on any axis runs nothing.
              t.dispatchThreadId = {gx * k.groupSize[0] + tx, gy * k.groupSize[1] + ty, gz * k.groupSize[2] + tz};
              k.function(t, resources);
            }
          }
        }
      }
    }
  }
}

}  // namespace engine
