/*
 * Counts frames by posting itself again with one fewer, so two frames take two posts before send
 * runs.
 */
#include "platform/frame_delay.h"

#include <utility>

namespace platform {

void PostAfterFrames(engine::MainThreadDispatcher& dispatcher, int frames, std::function<void()> send) {
  if (frames <= 0) {
    send();
    return;
  }
  dispatcher.Post([&dispatcher, frames, send = std::move(send)]() mutable {
    PostAfterFrames(dispatcher, frames - 1, std::move(send));
  });
}

}  // namespace platform
