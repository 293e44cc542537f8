#pragma once

// A copy of the shipped game data for a test that runs the game's program on it.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/temp_folder.h"
#include "folder_files.h"
#include "loopback_http_server.h"

namespace test_support {

// The shipped game data copied into a folder of the test's own, whose JSON files the test may
// rewrite (their member order kept).
class GameDataCopy {
 public:
  explicit GameDataCopy(const std::filesystem::path& shipped) : folder_("_game_copy") {
    std::filesystem::copy(shipped, path(), std::filesystem::copy_options::recursive);
  }

  // The copy's game folder (what the program's --data takes).
  std::filesystem::path path() const { return folder_.path() / "game"; }

  void EditJson(const std::string& relative, const std::function<void(nlohmann::ordered_json&)>& edit) const {
    const std::filesystem::path file = path() / relative;
    nlohmann::ordered_json document = nlohmann::ordered_json::parse(ReadFile(file));
    edit(document);
    std::ofstream(file, std::ios::binary) << document.dump(2);
  }

 private:
  TempFolder folder_;
};

// The shipped game data with its configuration servers on loopback, where every request fails at
// once, so the game falls back to its embedded configuration. A game whose frames run as fast as
// they can otherwise waits on hosts that cannot be reached, which can take seconds of wall time each
// on a loaded machine, and the embedded configuration would come at a different frame on every run.
class GameDataWithFailingConfigServers {
 public:
  explicit GameDataWithFailingConfigServers(const std::filesystem::path& shipped) : copy_(shipped) {
    server_.Routes().Get(".*", [](const httplib::Request&, httplib::Response& response) { response.status = 503; });
    server_.Start();
    copy_.EditJson("settings/endpoints.json", [this](nlohmann::ordered_json& endpoints) {
      endpoints["config_url_1"] = server_.Url("/1/");
      endpoints["config_url_2"] = server_.Url("/2/");
    });
  }

  std::filesystem::path path() const { return copy_.path(); }

 private:
  LoopbackHttpServer server_;
  GameDataCopy copy_;
};

}  // namespace test_support
