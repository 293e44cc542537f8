// The game, run headless: loads build index 0 of the game's data and steps frames with a fixed frame
// time until the game quits or the given frames or seconds have passed. The engine log goes to stderr.

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "apps/host_arguments.h"
#include "apps/touch_script.h"
#include "club/config/subscription_ab_testing.h"
#include "core/app_config.h"
#include "core/load_time_registration.h"
#include "engine/application.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/game_settings.h"
#include "engine/log.h"
#include "engine/render/render_context.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture2d.h"
#include "engine/scene_manager.h"

namespace {

// The stream is chosen by the caller: standard output for --help, standard error after a bad
// argument. The defaults in the text are written by hand and must be kept in step with those in
// HostArguments.
void Usage(std::ostream& out) {
  out << "usage: game [--data DIR] [--app-folder DIR] [--frames N] [--seconds S] [--dt SECONDS]\n"
         "            [--deep-link URL] [--screenshot FILE [--at-frame N]] [--touches FILE] [--seed N]\n"
         "  --data DIR        the game's data folder (default: game)\n"
         "  --app-folder DIR  the application's own folder (default: ~/.local/share/kestrova-game)\n"
         "  --frames N        stop after N frames (default: 2400)\n"
         "  --seconds S       stop after S seconds of game time (instead of --frames)\n"
         "  --dt SECONDS      the fixed frame time (default: 1/60)\n"
         "  --deep-link URL   open the game with this link (its launch URL)\n"
         "  --screenshot FILE save the main camera's frame as PNG (with --at-frame)\n"
         "  --at-frame N      the frame the screenshot is taken after (default: 1)\n"
         "  --touches FILE    play this touch sequence (lines \"<seconds> <x> <y> down|up\" or\n"
         "                    \"<seconds> back\" or \"<seconds> type TEXT\"; default: the game's\n"
         "                    settings/default_touches.txt)\n"
         "  --seed N          the seed of the game's random source (default: 1); the same arguments\n"
         "                    and seed give the same frames\n";
}

std::filesystem::path DefaultAppFolder() {
  // A variable that is set but empty counts as unset. The temporary folder is the last resort,
  // when neither variable gives a path.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "kestrova-game";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "kestrova-game";
  return std::filesystem::temp_directory_path() / "kestrova-game";
}

// Writes what the main camera drew this frame (its target texture, else the screen) as PNG.
bool SaveScreenshot(engine::Engine& game, const std::string& file) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) {
    game.log().Error("screenshot: there is no main camera");
    return false;
  }
  // A reference to the pixels where they lie; the copy is made by SetPixels32 into a picture of
  // the same size.
  const engine::ColorBuffer& frame = camera->targetTexture() ? camera->targetTexture()->texels()
                                                             : engine::RenderContext::Current().screen();
  engine::Texture2D picture(frame.width, frame.height);
  picture.SetPixels32(frame.pixels);
  std::vector<std::uint8_t> png = picture.EncodeToPNG();
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // A file that could not be opened leaves the stream failed and the write does nothing, so this
  // one check covers both cases.
  if (!out) {
    game.log().Error("screenshot: cannot write " + file);
    return false;
  }
  game.log().Log("Saved frame to " + file);
  return true;
}

}  // namespace

// Exit status: 2 for bad arguments or an unreadable touch sequence, 1 when the build list, the
// first scene or the screenshot fails, 0 after a finished run.
int main(int argc, char** argv) {
  HostArguments args;
  std::string error;
  if (!args.Parse(argc, argv, error)) {
    std::cerr << "game: " << error << "\n";
    Usage(std::cerr);
    return 2;
  }
  // Help is looked at only after the whole line has parsed, so --help followed by an unknown
  // option still ends with the error and status 2.
  if (args.help) {
    Usage(std::cout);
    return 0;
  }
  engine::EngineOptions options;
  options.gameFolder = args.gameFolder;
  options.appFolder = args.appFolder.empty() ? DefaultAppFolder() : args.appFolder;
  options.randomSeed = args.seed;
  const long frames = args.frames;
  const double seconds = args.seconds;
  const float dt = args.dt;
  // This and the next are references into args, which lives until main returns. The touches path
  // is copied instead, because the default file may replace it below.
  const std::string& deep_link = args.deepLink;
  const std::string& screenshot = args.screenshot;
  const long screenshotFrame = args.screenshotFrame;
  std::string touches = args.touches;
  options.echoLog = true;

  engine::Engine game(options);
  // Without this setting the application keeps the identifier it already has.
  if (game.gameSettings().Has("application_identifier")) {
    game.application().identifier = game.gameSettings().GetString("application_identifier");
  }
  // The packages' registrations, once, before the first scene.
  Kestrova::LoadTimeRegistration::Run();
  if (!game.scenes().LoadBuildList()) return 1;
  if (game.scenes().sceneCountInBuildSettings() == 0) {
    game.log().Error("the build list is empty");
    return 1;
  }
  // Pages meant for the system browser are only logged: the game opens no other program.
  game.application().urlOpener = [&game](const std::string& url) {
    // The handler holds game by reference, which must therefore outlive it. It is set before the
    // first scene loads, so pages opened during loading come here too.
    game.log().Log("Open URL: " + HostArguments::LoggableUrl(url));
  };
  // The launch link is stored before LoadScene, so that code run by the first scene can already
  // read it.
  if (!deep_link.empty()) {
    game.application().absoluteURL = deep_link;
    game.log().Log("Launch URL: " + HostArguments::LoggableUrl(deep_link));
  }
  if (!game.scenes().LoadScene(0)) return 1;
  // The registrations that wait for the first scene.
  Kestrova::Subscription::Config::SubscriptionABTesting::AutoInit();

  // The touch sequence: the given file, else the game's own walk when it has one.
  TouchScript script;
  // The default is used only when no file was given and it exists; a game without one simply runs
  // without touches. A given file gets no such check: if it fails to load, the run ends.
  if (touches.empty() && std::filesystem::exists(options.gameFolder / "settings" / "default_touches.txt"))
    touches = (options.gameFolder / "settings" / "default_touches.txt").string();
  if (!touches.empty()) {
    std::string error;
    if (!script.Load(touches, error)) {
      game.log().Error("touches: " + error);
      return 2;
    }
    game.log().Log("Touch sequence " + touches + " (" + std::to_string(script.size()) + " steps)");
  }

  long frame = 0;
  while (!game.quitRequested()) {
    // Seconds, when given, win over frames. By default seconds is -1, so 2400 frames at 1/60 give
    // about 40 seconds of game time. The test comes before the step, so --frames 0 or --seconds 0
    // runs no frame at all.
    if (seconds >= 0 ? game.time().unscaledTimeExact >= seconds : frame >= frames) break;
    // Touches are fed before the step, with the time reached so far, so the coming frame can react
    // to them.
    script.Feed(game.time().unscaledTimeExact, game);
    game.Step(dt);
    ++frame;
    // The frame has been counted by now, so --at-frame 1 means after the first step. A run that
    // ends before the chosen frame writes no picture and still returns 0.
    if (!screenshot.empty() && frame == screenshotFrame && !SaveScreenshot(game, screenshot)) return 1;
  }
  // Quit is called only when the limit ended the loop; a game that asked to quit has done so
  // itself.
  if (!game.quitRequested()) game.Quit();
  // Waiting comes after quitting, so that writes started while quitting are waited for as well
  // before the process ends.
  Kestrova::AppConfig::WaitForPendingWrites();
  game.log().Log("Stopped after " + std::to_string(frame) + " frames");
  return 0;
}
