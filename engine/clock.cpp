/*
 * Answers with the date-time, the local offset and the seconds since start, each from a frozen
 * value if one is set and from the system otherwise. Freezing the date-time or the seconds freezes
 * the other too, so the two stay in step; the offset is frozen on its own. Frame times are plain
 * stored numbers that none of this touches. One mutex guards the state.
 */
#include "engine/clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace engine {

namespace {

std::int64_t SteadyNanoseconds() {
  using namespace std::chrono;
  return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

std::int64_t SystemUtcTicks() {
  using namespace std::chrono;
  const auto since_epoch = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
  // A tick is 100 ns, hence the division; the constant moves the count from the Unix epoch to the
  // zero point of DateTime.
  return DateTime::kUnixEpochTicks + since_epoch / 100;
}

std::int64_t SystemOffsetTicks(std::int64_t utc_ticks) {
  // The offset is looked up for the given instant, not for today, so a date frozen in summer gets
  // the summer offset where the zone has one.
  const std::time_t seconds =
      static_cast<std::time_t>((utc_ticks - DateTime::kUnixEpochTicks) / DateTime::kTicksPerSecond);
  std::tm local{};
  localtime_r(&seconds, &local);
  return static_cast<std::int64_t>(local.tm_gmtoff) * DateTime::kTicksPerSecond;
}

}  // namespace

Clock::Clock() : start_steady_ns_(SteadyNanoseconds()) {}

DateTime Clock::UtcNow() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return DateTime(frozen_utc_ticks_ ? *frozen_utc_ticks_ : SystemUtcTicks(), DateTime::Kind::Utc);
}

std::int64_t Clock::LocalOffsetTicks() const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (frozen_offset_ticks_) return *frozen_offset_ticks_;
  return SystemOffsetTicks(frozen_utc_ticks_ ? *frozen_utc_ticks_ : SystemUtcTicks());
}

DateTime Clock::Now() const {
  // No lock is taken here: both calls lock the mutex themselves, and it is not recursive.
  const DateTime utc = UtcNow();
  return DateTime(utc.Ticks() + LocalOffsetTicks(), DateTime::Kind::Local);
}

// Takes no lock, because its callers already hold the mutex that guards the start value.
double Clock::SystemRealtime() const {
  return static_cast<double>(SteadyNanoseconds() - start_steady_ns_) / 1e9;
}

double Clock::SecondsSinceStart() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return frozen_realtime_ ? *frozen_realtime_ : SystemRealtime();
}

std::int64_t Clock::MillisecondsSinceStart() const {
  return static_cast<std::int64_t>(std::floor(SecondsSinceStart() * 1000.0));
}

float Clock::FrameTime() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return frame_time_;
}

float Clock::UnscaledFrameTime() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return unscaled_frame_time_;
}

void Clock::SetFrameTime(float frame_time, float unscaled_frame_time) {
  std::lock_guard<std::mutex> lock(mutex_);
  frame_time_ = frame_time;
  unscaled_frame_time_ = unscaled_frame_time;
}

void Clock::SetUtcNow(DateTime utc) {
  std::lock_guard<std::mutex> lock(mutex_);
  frozen_utc_ticks_ = utc.Ticks();
  // An already frozen real time is kept, so setting the date again does not move it.
  if (!frozen_realtime_) frozen_realtime_ = SystemRealtime();
}

void Clock::SetLocalOffset(std::int64_t offset_ticks) {
  std::lock_guard<std::mutex> lock(mutex_);
  frozen_offset_ticks_ = offset_ticks;
}

void Clock::SetSecondsSinceStart(double seconds) {
  std::lock_guard<std::mutex> lock(mutex_);
  frozen_realtime_ = seconds;
  if (!frozen_utc_ticks_) frozen_utc_ticks_ = SystemUtcTicks();
}

void Clock::Advance(double seconds) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Both bases must hold a value before the additions below. Advancing by 1.5 adds 15,000,000
  // ticks to the date-time and 1.5 to the seconds.
  if (!frozen_utc_ticks_) frozen_utc_ticks_ = SystemUtcTicks();
  if (!frozen_realtime_) frozen_realtime_ = SystemRealtime();
  *frozen_utc_ticks_ += static_cast<std::int64_t>(std::llround(seconds * DateTime::kTicksPerSecond));
  *frozen_realtime_ += seconds;
}

void Clock::UseSystemTime() {
  std::lock_guard<std::mutex> lock(mutex_);
  frozen_utc_ticks_.reset();
  frozen_offset_ticks_.reset();
  frozen_realtime_.reset();
  start_steady_ns_ = SteadyNanoseconds();
}

}  // namespace engine
