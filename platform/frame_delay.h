#pragma once

#include <functional>

#include "engine/main_thread_dispatcher.h"

namespace platform {

// Runs `send` on the main thread `frames` dispatcher runs from now (0 or less: right away, on the
// calling thread). Native libraries answer their calls on a later frame; the stand-ins use this to
// answer after a scripted number of frames.
void PostAfterFrames(engine::MainThreadDispatcher& dispatcher, int frames, std::function<void()> send);

}  // namespace platform
