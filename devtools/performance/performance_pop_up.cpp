#include "devtools/performance/performance_pop_up.h"

#include <algorithm>
#include <cstring>

#include "core/tools/ovik_tools.h"
#include "devtools/performance/frame_rate.h"
#include "devtools/performance/indicator.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/time.h"

namespace Kestrova::PerformanceMonitor {

ENGINE_REGISTER_COMPONENT(PerformancePopUp);

namespace {

constexpr int kUsedAt = 8;
constexpr int kTotalAt = 19;
constexpr int kPercentAt = 29;

char Digit(int value) { return static_cast<char>('0' + value % 10); }

// The last five digits of a figure, ten-thousands first, leading zeros as spaces, the units always
// a digit; dashes for a figure the device did not give.
void WriteFigure(char* at, int value, bool known) {
  if (!known) {
    std::fill(at, at + 5, '-');
    return;
  }
  int divisor = 10000;
  bool leading = true;
  for (int i = 0; i < 5; ++i, divisor /= 10) {
    const int digit = (value / divisor) % 10;
    leading = leading && digit == 0 && i < 4;
    at[i] = leading ? ' ' : Digit(digit);
  }
}

int ReadMemory(bool total) {
  Tools::OvikTools* tools = Tools::OvikTools::instance.get();
  if (!tools) return -1;
  return total ? tools->GetTotalAvailableMemory() : tools->GetCurrentlyUsedMemory();
}

}  // namespace

void PerformancePopUp::Describe(engine::ComponentBuilder<PerformancePopUp>& d) {
  d.Field("frameIndicator", &PerformancePopUp::frameIndicator)
      .Field("memoryIndicator", &PerformancePopUp::memoryIndicator);
}

void PerformancePopUp::OnFirstFrame() {
  frameData = kFrameTemplate;
  std::memcpy(memoryData.data(), kMemoryTemplate, memoryData.size());
  WriteTotalMemory(ReadMemory(true));
}

void PerformancePopUp::OnExpand() {
  if (Indicator* line = frameIndicator.get()) line->Expand();
  if (Indicator* line = memoryIndicator.get()) line->Expand();
}

void PerformancePopUp::OnCollapse() {
  if (Indicator* line = frameIndicator.get()) line->Collapse();
  if (Indicator* line = memoryIndicator.get()) line->Collapse();
}

void PerformancePopUp::Refresh() {
  WriteFrameRate(FrameRate::FromFrameTime(engine::GetTime().unscaledDeltaTime));
  WriteUsedMemory(ReadMemory(false));
  if (Indicator* line = frameIndicator.get()) line->SetValue(frameData, static_cast<float>(fps));
  if (Indicator* line = memoryIndicator.get()) line->SetValue(memoryData, percent * 100);
}

// Only the last three digits show; the tens and units are always digits.
void PerformancePopUp::WriteFrameRate(int framesPerSecond) {
  fps = framesPerSecond;
  const int hundreds = (fps / 100) % 10;
  frameData[5] = hundreds == 0 ? ' ' : Digit(hundreds);
  frameData[6] = Digit(fps / 10);
  frameData[7] = Digit(fps);
}

void PerformancePopUp::WriteTotalMemory(int megabytes) {
  totalMemory = megabytes;
  WriteFigure(memoryData.data() + kTotalAt, megabytes, megabytes > 0);
}

// The share of the total, in tenths of a percent, clamped to 99.9 (used can exceed a total the
// device reports low); dashes when either figure is unknown.
void PerformancePopUp::WriteUsedMemory(int megabytes) {
  const bool known = megabytes >= 0;
  WriteFigure(memoryData.data() + kUsedAt, megabytes, known);
  char* at = memoryData.data() + kPercentAt;
  if (!known || totalMemory <= 0) {
    percent = 0;
    at[0] = at[1] = at[3] = '-';
    return;
  }
  const float share = static_cast<float>(megabytes) / static_cast<float>(totalMemory);
  percent = std::min(share, 0.999f);
  const int tenths = std::min(static_cast<int>(share * 1000), 999);
  at[0] = tenths / 100 == 0 ? ' ' : Digit(tenths / 100);
  at[1] = Digit(tenths / 10);
  at[3] = Digit(tenths);
}

}  // namespace Kestrova::PerformanceMonitor
