#pragma once

#include <cstdint>
#include <mutex>
#include <random>

namespace engine {

// The game's source of randomness: seeded from the system by default, seeded explicitly in tests
// so that every run draws the same numbers. Thread-safe.
class RandomSource {
 public:
  RandomSource();
  explicit RandomSource(std::uint64_t seed);

  void Seed(std::uint64_t seed);

  // Uniform in [min, max); `max` <= `min` gives `min`.
  int Range(int min, int max);
  // Uniform in [min, max] (the float range of the engine includes both ends).
  float Range(float min, float max);
  double NextDouble();  // [0, 1)
  float Value();        // [0, 1]
  bool NextBool();

  // Holds the source for a run of whole-number draws on one thread: the same numbers, in the same
  // order, as the same Range calls on the source, without taking the lock for each. Nothing else on
  // that thread may draw from the source while it is held.
  class Hold {
   public:
    explicit Hold(RandomSource& source) : source_(source), lock_(source.mutex_) {}
    int Range(int min, int max) { return source_.RangeHeld(min, max); }

   private:
    RandomSource& source_;
    std::lock_guard<std::mutex> lock_;
  };

 private:
  int RangeHeld(int min, int max);

  std::mutex mutex_;
  std::mt19937_64 engine_;
};

}  // namespace engine
