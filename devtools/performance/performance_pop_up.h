#pragma once

#include <array>

#include "devtools/performance/ovik_dragable_ui.h"
#include "engine/handle.h"

namespace Kestrova::PerformanceMonitor {

class Indicator;

// The draggable frame-rate and memory readout. Every frame it rewrites single characters of two
// fixed templates in place, so the readout builds no text:
//   "FPS: ___"                               (hundreds, tens, units)
//   "Memory: _____ MB / _____ MB (__._ %)"   (used, total, percent)
// A memory figure the device does not give (below 0, or a total of 0) shows dashes.
class PerformancePopUp : public OvikDragableUI {
  ENGINE_CLASS(PerformancePopUp, OvikDragableUI)

 public:
  static constexpr int BYTES_IN_MB = 1048576;
  static constexpr std::array<char, 8> kFrameTemplate{'F', 'P', 'S', ':', ' ', '_', '_', '_'};
  static constexpr const char* kMemoryTemplate = "Memory: _____ MB / _____ MB (__._ %)";

  engine::Handle<Indicator> frameIndicator;
  engine::Handle<Indicator> memoryIndicator;
  std::array<char, 8> frameData = kFrameTemplate;
  std::array<char, 36> memoryData{};
  int totalMemory = 0;
  int fps = 0;
  float percent = 0;

  static void Describe(engine::ComponentBuilder<PerformancePopUp>& d);

  void OnExpand() override;
  void OnCollapse() override;

  // One frame's readout: the frame rate from this frame's time, the used memory, both lines.
  void Refresh();
  void WriteFrameRate(int framesPerSecond);
  void WriteTotalMemory(int megabytes);
  void WriteUsedMemory(int megabytes);

 protected:
  void OnFirstFrame() override;
  void OnFrame() override { Refresh(); }
};

}  // namespace Kestrova::PerformanceMonitor
