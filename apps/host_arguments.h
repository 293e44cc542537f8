#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/uri.h"

// The headless game's command line. A bad argument (an unknown option, a missing value, a number
// that does not read whole, a frame time that is not a positive finite number) is refused with
// its reason, which the host prints with its usage line before it exits with status 2.
struct HostArguments {
  std::filesystem::path gameFolder = "game";
  std::filesystem::path appFolder;  // empty: the host's default
  long frames = 2400;
  double seconds = -1;  // negative: stop after `frames`
  float dt = 1.0f / 60.0f;
  std::string deepLink;
  std::string screenshot;
  long screenshotFrame = 1;
  std::string touches;
  // The seed of the game's random source: every run of the same arguments plays alike.
  std::uint64_t seed = 1;
  bool help = false;

  bool Parse(int argc, const char* const* argv, std::string& error) {
    for (int i = 1; i < argc; ++i) {
      const std::string arg = argv[i];
      if (arg == "--help" || arg == "-h") {
        help = true;
        continue;
      }
      if (!IsOption(arg)) {
        error = "unknown option " + arg;
        return false;
      }
      if (i + 1 >= argc) {
        error = "missing value after " + arg;
        return false;
      }
      const std::string value = argv[++i];
      auto bad = [&](const char* expected) {
        error = arg + " needs " + expected + ", not \"" + value.substr(0, 64) + "\"";
        return false;
      };
      if (arg == "--data")
        gameFolder = value;
      else if (arg == "--app-folder")
        appFolder = value;
      else if (arg == "--deep-link")
        deepLink = value;
      else if (arg == "--screenshot")
        screenshot = value;
      else if (arg == "--touches")
        touches = value;
      else if (arg == "--seed" && !ReadSeed(value, seed))
        return bad("a whole number from 0 to 18446744073709551615");
      else if (arg == "--frames" && !ReadWhole(value, frames, 0))
        return bad("a whole number of frames (0 or more)");
      else if (arg == "--at-frame" && !ReadWhole(value, screenshotFrame, 1))
        return bad("a frame number (1 or more)");
      else if (arg == "--seconds" && (!ReadNumber(value, seconds) || seconds < 0))
        return bad("seconds (0 or more)");
      else if (arg == "--dt") {
        double step = 0;
        if (!ReadNumber(value, step) || step <= 0 || static_cast<float>(step) <= 0)
          return bad("a frame time above 0 seconds");
        dt = static_cast<float>(step);
      }
    }
    return true;
  }

  // What the log may show of a launch URL: its scheme, host and path. Queries and fragments of
  // deep links carry codes and tokens, and user information may hold a password.
  static std::string LoggableUrl(const std::string& url) {
    const auto parsed = engine::Uri::TryParse(url);
    if (!parsed) return "(not a URL)";
    std::string shown = parsed->Scheme() + ":";
    if (parsed->HasAuthority()) shown += "//" + parsed->Host();
    return shown + parsed->AbsolutePath();
  }

 private:
  static bool IsOption(const std::string& arg) {
    for (const char* known : {"--data", "--app-folder", "--frames", "--seconds", "--dt", "--deep-link", "--screenshot",
                              "--at-frame", "--touches", "--seed"}) {
      if (arg == known) return true;
    }
    return false;
  }
  static bool ReadWhole(const std::string& text, long& out, long minimum) {
    long value = 0;
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (status != std::errc() || end != text.data() + text.size() || value < minimum) return false;
    out = value;
    return true;
  }
  static bool ReadSeed(const std::string& text, std::uint64_t& out) {
    std::uint64_t value = 0;
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (status != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
  }
  static bool ReadNumber(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(value)) return false;
    out = value;
    return true;
  }
};
