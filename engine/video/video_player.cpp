/*
 * A playback state machine that Step drives: Prepare and Play only record a request and its frame,
 * and a later Step reads the metadata, raises the events, advances time_ and shows frames. The
 * requests share the flags preparing_, prepared_, wantPlay_ and playing_ with Step. Event handlers
 * may change these flags in the middle of a Step, so it checks them again after raising some
 * events.
 */
#include "engine/video/video_player.h"

#include <cmath>
#include <filesystem>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/application.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/json_file.h"
#include "engine/log.h"
#include "engine/render/render_texture.h"
#include "engine/video/video_module.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(VideoPlayer);

namespace {
// Outside a frame step this gives -1, which matches no frame count, so the next Step acts on the
// request without skipping a frame.
long long NowFrame() { return Engine::Current().inStep() ? Engine::Current().time().frameCount : -1; }
}  // namespace

bool VideoPlayer::ReadMetadata(std::string& error) {
  if (url.empty()) {
    error = "no url";
    return false;
  }
  nlohmann::json meta;
  if (url.rfind("test:", 0) == 0) {
    std::stringstream parts(url.substr(5));
    std::string part;
    meta = nlohmann::json::object();
    // "length=2;width=64" gives the entries length 2.0 and width 64.0; a part without "=", such as
    // "error", makes the preparation fail.
    while (std::getline(parts, part, ';')) {
      const auto eq = part.find('=');
      if (eq == std::string::npos) {
        error = "test video '" + url + "' fails: " + part;
        return false;
      }
      meta[part.substr(0, eq)] = std::stod(part.substr(eq + 1));
    }
  } else {
    std::string path = url.rfind("file://", 0) == 0 ? url.substr(7) : url;
    std::filesystem::path file(path);
    if (file.is_relative()) file = std::filesystem::path(Engine::Current().application().streamingAssetsPath) / file;
    const std::filesystem::path metaFile(file.string() + ".json");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(metaFile, ec)) {
      error = "cannot open video '" + url + "'";
      return false;
    }
    try {
      meta = ReadJsonFile(metaFile);
    } catch (const std::runtime_error&) {
      // left as it is, not an object: reported below
    }
    if (!meta.is_object()) {
      error = "video '" + url + "' has unreadable metadata";
      return false;
    }
  }
  // A missing length reads as 0 and is rejected below, while a missing frame rate falls back to 30
  // and a missing size stays 0.
  length_ = meta.value("length", 0.0);
  width_ = static_cast<int>(meta.value("width", 0.0));
  height_ = static_cast<int>(meta.value("height", 0.0));
  frameRate_ = static_cast<float>(meta.value("frameRate", 30.0));
  if (length_ <= 0 || frameRate_ <= 0) {
    error = "video '" + url + "' has no length";
    return false;
  }
  return true;
}

void VideoPlayer::Prepare() {
  // A repeated call keeps the first request's frame, so it can't postpone the preparation.
  if (prepared_ || preparing_) return;
  preparing_ = true;
  requestFrame_ = NowFrame();
}

void VideoPlayer::Play() {
  // Remembered even while unprepared, so that Step goes on to play once the metadata is read.
  wantPlay_ = true;
  if (!prepared_) Prepare();
  else if (!playing_) {
    playing_ = true;
    requestFrame_ = NowFrame();
  }
}

void VideoPlayer::Pause() {
  if (!playing_ && !preparing_) return;
  playing_ = false;
  // A resumed video reports its start again, so whoever shows it on that report shows it then.
  startedRaised_ = false;
  // Pausing during preparation lets it finish but cancels the start. Once prepared, wantPlay_
  // stays set, which is how isPaused() tells a pause from a stop.
  if (!prepared_) wantPlay_ = false;
}

void VideoPlayer::Stop() {
  playing_ = false;
  wantPlay_ = false;
  preparing_ = false;
  prepared_ = false;
  startedRaised_ = false;
  time_ = 0;
  // With -1 the next start shows frame 0 again. Length, size and frame rate keep their last
  // values.
  frame_ = -1;
}

// Before any metadata is read length_ is 0, so every seek lands on 0. The picture changes only in
// a later Step that plays.
void VideoPlayer::SetTime(double seconds) { time_ = std::clamp(seconds, 0.0, length_); }

void VideoPlayer::Step(double seconds, long long frameNumber) {
  if (preparing_) {
    // A request made during this frame waits for the next one, so Prepare never completes in the
    // frame that asked for it.
    if (requestFrame_ == frameNumber) return;
    preparing_ = false;
    std::string error;
    if (!ReadMetadata(error)) {
      error_ = error;
      wantPlay_ = false;
      Engine::Current().log().Error("VideoPlayer on '" + name() + "': " + error);
      errorReceived.Raise(*this, error);
      return;
    }
    prepared_ = true;
    prepareCompleted.Raise(*this);
    // A prepareCompleted handler may have called Stop, which clears both flags.
    if (!wantPlay_ || !prepared_) return;
    playing_ = true;
    // Marks this frame as the starting one, so the branch below raises started without advancing
    // time.
    requestFrame_ = frameNumber;
  }
  if (!playing_ || requestFrame_ == frameNumber) {
    if (playing_ && !startedRaised_) {
      startedRaised_ = true;
      started.Raise(*this);
      // A resumed video keeps its picture since frame_ is not negative, and a started handler may
      // have paused or stopped playback.
      if (frame_ < 0 && playing_) ShowFrame(0);
    }
    return;
  }
  // Reached when Play came outside a step or after this player's Step in an earlier frame; the
  // start is then reported and time advances in the same call.
  if (!startedRaised_) {
    startedRaised_ = true;
    started.Raise(*this);
    if (!playing_) return;
  }
  time_ += seconds * playbackSpeed;
  if (time_ + 1e-6 >= length_) {
    if (isLooping) {
      time_ = std::fmod(time_, length_);
      // A time within the tolerance just below the end passes through fmod unchanged and must be
      // set to 0. With length 2, a time of 2.05 has already become 0.05.
      if (time_ + 1e-6 >= length_) time_ = 0;
    } else {
      time_ = length_;
      playing_ = false;
      wantPlay_ = false;
    }
    loopPointReached.Raise(*this);
  }
  // At 10 frames per second 0.25 s gives floor(2.5), frame 2. The end of a 2 s video would give 20
  // and is capped at the last index, 19. The small addend keeps rounding from showing the previous
  // frame.
  const long long f = std::min(static_cast<long long>(std::floor(time_ * frameRate_ + 1e-6)), frameCount() - 1);
  if (f != frame_) ShowFrame(f);
}

Color32 VideoPlayer::TestPattern(long long frame, int x, int y) {
  return {static_cast<std::uint8_t>(x & 255), static_cast<std::uint8_t>(y & 255),
          static_cast<std::uint8_t>(frame & 255), 255};
}

void VideoPlayer::ShowFrame(long long frame) {
  frame_ = frame;
  if (targetTexture) {
    ColorBuffer& out = targetTexture->drawingBuffer();
    // An unknown video size takes the target's, giving one pattern pixel per target pixel. A 64
    // pixel wide video on a 128 pixel wide target maps x 100 to 50.
    const long long vw = width_ > 0 ? width_ : out.width, vh = height_ > 0 ? height_ : out.height;
    for (int y = 0; y < out.height; ++y)
      for (int x = 0; x < out.width; ++x)
        out.At(x, y) = TestPattern(frame, static_cast<int>(x * vw / out.width), static_cast<int>(y * vh / out.height));
    targetTexture->MarkRowsChanged(0, out.height - 1);
  }
  if (frameReady) frameReady(*this, frame);
}

void VideoPlayer::OnEnabled() {
  Engine::Current().GetModule<VideoModule>().Add(*this);
  if (playOnAwake) Play();
}

void VideoPlayer::OnDisabled() {
  // Forgets the preparation too, so enabling the player again reads the metadata afresh.
  Stop();
  if (auto* m = Engine::Current().FindModule<VideoModule>()) m->Drop(*this);
}

}  // namespace engine
