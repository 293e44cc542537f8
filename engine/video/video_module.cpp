/*
 * Holds handles to the video players added to it and steps those still alive once a frame,
 * dropping dead handles afterwards.
 */
#include "engine/video/video_module.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/video/video_player.h"

namespace engine {

void VideoModule::Add(VideoPlayer& player) {
  for (auto& h : players_)
    if (h.get() == &player) return;
  players_.push_back(player.HandleAs<VideoPlayer>());
}

void VideoModule::Drop(VideoPlayer& player) {
  std::erase_if(players_, [&](const Handle<VideoPlayer>& h) { return !h || h.get() == &player; });
}

void VideoModule::OnFrameUpdate() {
  // Walks a copy, since event handlers run by Step may add or drop players and so change players_.
  auto current = players_;
  for (auto& h : current) {
    if (!h) continue;
    try {
      h->Step(engine_.time().unscaledDeltaTime, engine_.time().frameCount);
    } catch (...) {
      engine_.ReportException("VideoPlayer", std::current_exception());
    }
  }
  std::erase_if(players_, [](const Handle<VideoPlayer>& h) { return !h; });
}

}  // namespace engine
