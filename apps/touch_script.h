#pragma once

#include <cmath>
#include <cstddef>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/ui/ui_module.h"

// A scripted sequence of touches for a headless run, one step a line: "<seconds> <x> <y> down|up" (a
// finger at screen pixels, origin bottom-left), "<seconds> back" (the Back key) or "<seconds> type TEXT"
// (TEXT, the rest of the line after one blank, typed into the focused field, then Return). Blank lines and
// lines starting with '#' are skipped. Steps are fed to the engine's input once the game time has
// reached them.
class TouchScript {
 public:
  struct Step {
    double time = 0;
    bool back = false;
    bool type = false;
    std::string text;
    float x = 0, y = 0;
    bool down = false;
  };

  // False (with the bad line in `error`) when the file cannot be read or a line is malformed: a
  // time or a position that is not a finite number (a negative time too) is refused.
  bool Load(const std::string& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
      error = "cannot read " + file;
      return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
      ++number;
      std::istringstream words(line);
      std::string first;
      if (!(words >> first) || first[0] == '#') continue;
      Step step;
      std::string kind;
      try {
        step.time = std::stod(first);
      } catch (...) {
        error = file + ":" + std::to_string(number) + ": no time";
        return false;
      }
      if (!std::isfinite(step.time) || step.time < 0) {
        error = file + ":" + std::to_string(number) + ": the time is not a finite number of seconds (0 or more)";
        return false;
      }
      if (words >> kind && kind == "back") {
        step.back = true;
      } else if (kind == "type") {
        step.type = true;
        const std::size_t at = line.find("type") + 4;
        step.text = at < line.size() ? line.substr(at + 1) : "";
        if (!step.text.empty() && step.text.back() == '\r') step.text.pop_back();
      } else {
        std::istringstream rest(line);
        rest >> first >> step.x >> step.y >> kind;
        if (!rest || (kind != "down" && kind != "up")) {
          error = file + ":" + std::to_string(number) +
                  ": expected <seconds> <x> <y> down|up, <seconds> back or <seconds> type TEXT";
          return false;
        }
        if (!std::isfinite(step.x) || !std::isfinite(step.y)) {
          error = file + ":" + std::to_string(number) + ": the position is not finite";
          return false;
        }
        step.down = kind == "down";
      }
      steps_.push_back(step);
    }
    return true;
  }

  // Feeds every step due at `time` (seconds of game time) to the engine's input.
  void Feed(double time, engine::Engine& engine) {
    engine::Input& input = engine.input();
    while (next_ < steps_.size() && steps_[next_].time <= time) {
      const Step& step = steps_[next_++];
      if (step.type) {
        engine.GetModule<engine::UiModule>().TypeText(step.text);
        input.PressKey(engine::KeyCode::Return);
        input.ReleaseKey(engine::KeyCode::Return);
      } else if (step.back) {
        input.PressKey(engine::KeyCode::Escape);
        input.ReleaseKey(engine::KeyCode::Escape);
      } else {
        input.SetPointer(0, step.x, step.y, step.down);
      }
    }
  }

  std::size_t size() const { return steps_.size(); }
  // Every step has been fed.
  bool finished() const { return next_ == steps_.size(); }
  // The time of the last step (0 without steps).
  double lastTime() const { return steps_.empty() ? 0 : steps_.back().time; }

 private:
  std::vector<Step> steps_;
  std::size_t next_ = 0;
};
