#pragma once

#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/http_client.h"
#include "engine/native_bridge.h"
#include "engine/temp_folder.h"
#include "platform/google_sign_in_plugin.h"
#include "shipped_game.h"
#include "support/loopback_http_server.h"

// The club's side of the network for a walk into the club, on a real server of the test's own on
// loopback: the shipped club configuration with every address of the club's host moved onto this
// server (so its back end and its pictures are here too), the back end's functions answering a
// success, pictures answered with one of the game's own, and the rest of the club's host (the
// install tracker) with an empty page; the ad tracker and the event service are moved here as well.
// `gameFolder()` is a copy of the shipped game data whose app configuration downloads the club
// configuration from here; `HoldWhileWaiting` stops the game's time while the game waits for this
// server or for the sign-in stand-in, so a walk's taps meet the screens they were written for
// however loaded the machine is.
class ClubRoadServer {
 public:
  static constexpr const char* kClubHost = "https://club.kestrova-games.example/";

  ClubRoadServer() : copy_("_club_game") {
    const std::filesystem::path shipped = ShippedGame::SourceDir() / "game";
    // The game's other outside addresses (the ad tracker, the event service) are here too, unnoted:
    // a look-up of an outside host can take seconds, and the game's time stands still while any
    // request is open. The tracker takes its calls; the event service has no configuration.
    server_.Routes().Get("/track", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("ok", "text/plain");
    });
    server_.Routes().Get("/events/.*",
                         [](const httplib::Request&, httplib::Response& response) { response.status = 503; });
    server_.Routes().Post("/events/.*",
                          [](const httplib::Request&, httplib::Response& response) { response.status = 503; });
    server_.Routes().Get("/games_data.json", [this](const httplib::Request& request, httplib::Response& response) {
      Note("GET " + request.path);
      response.set_content(configuration_, "application/json");
    });
    server_.Routes().Get(R"(/.*\.png)", [this](const httplib::Request& request, httplib::Response& response) {
      Note("GET " + request.path);
      response.set_content(picture_, "image/png");
    });
    server_.Routes().Get(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
      Note("GET " + request.path);
      response.set_content("", "text/plain");
    });
    server_.Routes().Post(R"(/(\w+))", [this](const httplib::Request& request, httplib::Response& response) {
      const std::string function = request.matches[1];
      Note("POST /" + function);
      response.set_content(BackEndReply(function), "application/json");
    });
    server_.Start();

    std::filesystem::copy(shipped, gameFolder(), std::filesystem::copy_options::recursive);
    const std::filesystem::path appConfig = gameFolder() / "resources" / "app_config.android.json";
    nlohmann::json document = nlohmann::json::parse(TempFolder::Read(appConfig));
    if (!document["settings"].contains("subscription_data_url"))
      throw std::runtime_error("ClubRoadServer: the shipped app configuration names no subscription_data_url");
    document["settings"]["subscription_data_url"] = server_.Url("/games_data.json");
    document["settings"]["ad_tracker_link"] = server_.Url("/track");
    std::ofstream(appConfig, std::ios::binary) << document.dump(2);
    const std::filesystem::path endpoints = gameFolder() / "settings" / "endpoints.json";
    nlohmann::ordered_json settings = nlohmann::ordered_json::parse(TempFolder::Read(endpoints));
    settings["event_service_url"] = server_.Url("/events/");
    std::ofstream(endpoints, std::ios::binary) << settings.dump(2);

    configuration_ = TempFolder::Read(shipped / "resources" / "subscription_games_data.json");
    const std::string base = server_.Url("/");
    for (std::size_t at = configuration_.find(kClubHost); at != std::string::npos;
         at = configuration_.find(kClubHost, at + base.size()))
      configuration_.replace(at, std::string(kClubHost).size(), base);
    picture_ = TempFolder::Read(shipped / "resources" / "Sprites" / "star.png");
  }
  ~ClubRoadServer() { server_.Stop(); }
  ClubRoadServer(const ClubRoadServer&) = delete;
  ClubRoadServer& operator=(const ClubRoadServer&) = delete;

  std::filesystem::path gameFolder() const { return copy_.path() / "game"; }

  static void HoldWhileWaiting(ShippedGame& game) {
    engine::Engine& engine = game.engine();
    game.holdWhile = [&engine] {
      // The stand-in answers a sign-in from a thread of its own: its answer belongs to this frame.
      if (auto plugin =
              engine.nativeBridge().FindClassAs<platform::GoogleSignInPlugin>(platform::GoogleSignInPlugin::kClassName))
        plugin->JoinThreads();
      return engine.http().ActiveCount() > 0;
    };
  }

  // What was asked of the server, in order ("GET /games_data.json", "POST /signInWithGoogle", ...).
  std::vector<std::string> requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
  }

 private:
  // A success from each function of the back end: the token exchange answers the bare token.
  static std::string BackEndReply(const std::string& function) {
    if (function == "refreshGoogleToken") return "ya29.club-walk-access-token";
    if (function == "signInWithGoogle")
      return R"({"status": "OK", "pseudoId": "club-walk-pseudo-id", "isNewUser": true, "anonymousUser": false,
                 "emailAdded": false})";
    if (function == "silentSignIn") return R"({"status": "OK", "canLogin": true, "anonymousUser": false})";
    if (function.rfind("delete", 0) == 0) return R"({"status": "OK", "successfullyDeleted": true})";
    return R"({"status": "OK"})";
  }
  void Note(std::string request) {
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.push_back(std::move(request));
  }

  TempFolder copy_;
  test_support::LoopbackHttpServer server_;
  std::string configuration_, picture_;
  mutable std::mutex mutex_;
  std::vector<std::string> requests_;
};
