/*
 * Turns every report into one line of text, so a test can compare calls, arguments and order as
 * plain strings. All reports go through Add, which appends to the public list in the order they
 * arrive.
 */
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ads/i_ovik_pulse_base_listener.h"

namespace test_support {

// An event-service listener that writes each report as one line ("TrackFPS 60 58 57"); an absent
// optional value is written as "-". Custom events call their callback with `sendResult`.
class RecordingPulseListener : public Kestrova::IOvikPulseBaseListener {
 public:
  std::vector<std::string> lines;
  // Set this before the event is tracked, because the callback receives it during that same call.
  int sendResult = 1;

  void TrackConfigLoaded(const std::string& source, int loadTime) override {
    Add("TrackConfigLoaded " + source + " " + std::to_string(loadTime));
  }
  void TrackFPS(int seconds, int fps_total, int fps_minute) override {
    Add("TrackFPS " + std::to_string(seconds) + " " + std::to_string(fps_total) + " " + std::to_string(fps_minute));
  }
  void TrackLocationFPS(const std::string& source, int fps) override {
    Add("TrackLocationFPS " + source + " " + std::to_string(fps));
  }
  void TrackException(const std::string& exception, const std::string& scene) override {
    Add("TrackException " + exception + " " + scene);
  }
  void TrackANR() override { Add("TrackANR"); }
  void TrackCustomEvent(const std::string& name, const std::string& category, const std::string& action,
                        const std::string& label, std::optional<double> value,
                        std::function<void(int)> onSent) override {
    // The value is printed with six decimals, so 1.5 reads "1.500000". The last word tells whether
    // a callback was passed: with neither value nor callback the line ends in "- -".
    Add("TrackCustomEvent " + name + " " + category + " " + action + " " + label + " " +
        (value ? std::to_string(*value) : "-") + (onSent ? " callback" : " -"));
    // Runs at once on the caller's thread, after the line is stored, so the callback already finds
    // its own event in the list.
    if (onSent) onSent(sendResult);
  }
  void TrackPageView(const std::string& label, std::optional<int> timeSpent) override {
    Add("TrackPageView " + label + " " + (timeSpent ? std::to_string(*timeSpent) : "-"));
  }
  void TrackAdLoaded(int loadTime, bool success, const std::optional<std::string>& reason, int attempt,
                     const std::string& network, const std::string& format) override {
    // A load without a reason keeps its place in the line, for example "TrackAdLoaded 250 true - 1
    // net banner".
    Add("TrackAdLoaded " + std::to_string(loadTime) + " " + (success ? "true" : "false") + " " +
        (reason ? *reason : "-") + " " + std::to_string(attempt) + " " + network + " " + format);
  }
  void TrackOvikclubConfigLoaded(const std::string& url, int time) override {
    Add("TrackOvikclubConfigLoaded " + url + " " + std::to_string(time));
  }

 private:
  void Add(std::string line) { lines.push_back(std::move(line)); }
};

}  // namespace test_support
