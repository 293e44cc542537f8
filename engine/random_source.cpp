/*
 * Draws every number from one 64-bit Mersenne Twister guarded by a mutex. RangeHeld is the one
 * draw that takes no lock, because its callers, the integer Range and Hold, already own it. The
 * float Range leaves locking to Value: the mutex is not recursive, so it must not be held across
 * that call.
 */
#include "engine/random_source.h"

namespace engine {

RandomSource::RandomSource() : engine_(std::random_device{}()) {}

RandomSource::RandomSource(std::uint64_t seed) : engine_(seed) {}

void RandomSource::Seed(std::uint64_t seed) {
  std::lock_guard<std::mutex> lock(mutex_);
  engine_.seed(seed);
}

int RandomSource::Range(int min, int max) {
  // An empty range returns before drawing, so the sequence does not advance.
  if (max <= min) return min;
  std::lock_guard<std::mutex> lock(mutex_);
  return RangeHeld(min, max);
}

int RandomSource::RangeHeld(int min, int max) {
  if (max <= min) return min;
  // Width as 64-bit: [INT_MIN, INT_MAX) does not fit an int.
  const std::uint64_t width = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // The distribution includes both ends, hence width - 1: for (3, 7) it picks 0..3 and the result
  // is 3..6.
  std::uniform_int_distribution<std::uint64_t> pick(0, width - 1);
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(pick(engine_)));
}

float RandomSource::Range(float min, float max) {
  if (max <= min) return min;
  const float t = Value();
  const float v = min + (max - min) * t;
  // Float rounding in the line above can land just past max.
  return v > max ? max : v;
}

double RandomSource::NextDouble() {
  std::lock_guard<std::mutex> lock(mutex_);
  // 53 random bits over 2^53: never 1.
  return static_cast<double>(engine_() >> 11) * (1.0 / 9007199254740992.0);
}

float RandomSource::Value() {
  std::lock_guard<std::mutex> lock(mutex_);
  // 24 random bits over 2^24 - 1: both ends reachable.
  return static_cast<float>(engine_() >> 40) / 16777215.0f;
}

bool RandomSource::NextBool() {
  std::lock_guard<std::mutex> lock(mutex_);
  return (engine_() >> 63) != 0;
}

}  // namespace engine
