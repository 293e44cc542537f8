#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// The rasteriser's worker threads, started once and kept: a job is run as `bands` parts at once (the
// caller runs part 0, the workers the others) and Run returns when every part is done, a barrier per
// draw list instead of starting and joining threads for each. One job runs at a time; a caller that
// finds the threads busy (another thread drawing) runs every part itself, which gives the same bytes.
class RasterThreads {
 public:
  // The process's pool, with up to `maxWorkers` threads once started.
  static RasterThreads& Shared();

  explicit RasterThreads(int maxWorkers);
  ~RasterThreads();
  RasterThreads(const RasterThreads&) = delete;
  RasterThreads& operator=(const RasterThreads&) = delete;

  // Calls part(0) … part(bands − 1), each on its own thread when there are threads for it.
  void Run(int bands, const std::function<void(int)>& part);

 private:
  void Loop(int index, std::uint64_t seen);
  void EnsureWorkers(int count);

  const int maxWorkers_;
  std::mutex runMutex_;  // one job at a time
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  const std::function<void(int)>* job_ = nullptr;
  int bands_ = 0;
  std::uint64_t generation_ = 0;
  int pending_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace engine
