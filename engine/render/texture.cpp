/*
 * Hands out change numbers from one atomic counter and answers, by comparing them, whether a
 * texture's pixels changed after a given number.
 */
#include "engine/render/texture.h"

#include <atomic>

namespace engine {
namespace {

std::atomic<std::uint64_t> latestChange{0};

}  // namespace

// Numbers start at 1, which leaves 0 free to mean that none was taken.
std::uint64_t Texture::MarkChangedNumber() { return latestChange.fetch_add(1, std::memory_order_relaxed) + 1; }

std::uint64_t Texture::TakeChangeVersion() { return MarkChangedNumber(); }

std::uint64_t Texture::MarkChanged() {
  if (changeVersion_ != latestChange.load(std::memory_order_relaxed)) changeVersion_ = MarkChangedNumber();
  return changeVersion_;
}

bool Texture::RowsChangedSince(std::uint64_t version, int& first, int& last) const {
  if (changeVersion_ <= version || height() <= 0) return false;
  first = 0;
  last = height() - 1;
  return true;
}

}  // namespace engine
