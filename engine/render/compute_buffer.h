#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>
#include <vector>

namespace engine {

// A buffer of `count` elements of `stride` bytes that compute kernels read and write. Released
// buffers hold nothing and ignore reads and writes.
class ComputeBuffer {
 public:
  ComputeBuffer(std::size_t count, std::size_t stride) : count_(count), stride_(stride), bytes_(count * stride) {}

  std::size_t count() const { return count_; }
  std::size_t stride() const { return stride_; }
  bool isValid() const { return !released_; }
  void Release() {
    released_ = true;
    bytes_.clear();
    bytes_.shrink_to_fit();
  }

  // Copies elements in and out (as many as fit).
  template <typename T>
  void SetData(std::span<const T> data) {
    static_assert(std::is_trivially_copyable_v<T>);
    std::size_t n = std::min(bytes_.size(), data.size_bytes());
    if (n > 0) std::memcpy(bytes_.data(), data.data(), n);
  }
  template <typename T>
  void GetData(std::span<T> out) const {
    static_assert(std::is_trivially_copyable_v<T>);
    std::size_t n = std::min(bytes_.size(), out.size_bytes());
    if (n > 0) std::memcpy(out.data(), bytes_.data(), n);
  }

  // Element i viewed as T (T no larger than the stride); for kernels.
  template <typename T>
  T* element(std::size_t i) {
    static_assert(std::is_trivially_copyable_v<T>);
    if (released_ || i >= count_ || sizeof(T) > stride_) return nullptr;
    return reinterpret_cast<T*>(bytes_.data() + i * stride_);
  }

 private:
  std::size_t count_;
  std::size_t stride_;
  std::vector<std::uint8_t> bytes_;
  bool released_ = false;
};

}  // namespace engine
