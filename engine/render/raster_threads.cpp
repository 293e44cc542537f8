/*
 * Splits a job into numbered parts over threads that are started on demand and kept. Run publishes
 * the job under a new generation, does its own share, then waits for pending_ to reach zero; Loop
 * takes each generation at most once.
 */
#include "engine/render/raster_threads.h"

#include <algorithm>

namespace engine {

RasterThreads& RasterThreads::Shared() {
  static RasterThreads pool(7);
  return pool;
}

RasterThreads::RasterThreads(int maxWorkers) : maxWorkers_(std::max(0, maxWorkers)) {}

RasterThreads::~RasterThreads() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (auto& t : workers_) t.join();
}

void RasterThreads::EnsureWorkers(int count) {
  // Called with runMutex_ held and no job running.
  while (static_cast<int>(workers_.size()) < count) {
    const int index = static_cast<int>(workers_.size()) + 1;  // worker i runs part i
    std::uint64_t generation = 0;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // Starting from the current generation, a new thread skips finished jobs but still sees one
      // published before it first waits.
      generation = generation_;
    }
    workers_.emplace_back([this, index, generation] { Loop(index, generation); });
  }
}

void RasterThreads::Run(int bands, const std::function<void(int)>& part) {
  std::unique_lock<std::mutex> run(runMutex_, std::try_to_lock);
  // With maxWorkers_ 7, 10 bands use 7 workers, and the caller runs parts 0, 8 and 9.
  const int workers = std::min(bands - 1, maxWorkers_);
  if (!run.owns_lock() || workers <= 0) {
    for (int b = 0; b < bands; ++b) part(b);
    return;
  }
  EnsureWorkers(workers);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    job_ = &part;
    bands_ = workers + 1;
    pending_ = workers;
    ++generation_;
  }
  wake_.notify_all();
  part(0);
  // Parts beyond the workers (more bands than threads) run here too.
  for (int b = workers + 1; b < bands; ++b) part(b);
  std::unique_lock<std::mutex> lock(mutex_);
  // Workers call part through a borrowed pointer, so it must outlive their last call.
  done_.wait(lock, [this] { return pending_ == 0; });
  job_ = nullptr;
}

void RasterThreads::Loop(int index, std::uint64_t seen) {
  for (;;) {
    const std::function<void(int)>* job = nullptr;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
      if (stopping_) return;
      seen = generation_;
      // Workers without a part go back to waiting and leave pending_ alone, as it counts only
      // participants.
      if (index < bands_) job = job_;
    }
    if (!job) continue;
    (*job)(index);
    std::lock_guard<std::mutex> lock(mutex_);
    if (--pending_ == 0) done_.notify_one();
  }
}

}  // namespace engine
