/*
 * Answers the snapshot client over real HTTP with data held in maps, so tests can fill the store
 * beforehand and inspect it afterwards. Each route passes through Answer, which notes the request
 * and then runs either the test's script or the built-in reply. Handlers run on server threads, so
 * they take the mutex around the shared maps and lists. Refusals are told by the JSON status,
 * while the HTTP status stays 200 unless a script changes it.
 */
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/percent_encoding.h"
#include "support/loopback_http_server.h"

// The snapshot server on loopback: users, SIDs, a file store per bundle id. Each route can be
// answered by a script instead.
class SnapshotServer {
 public:
  // The defaults let a JSON reply be written as {200, body}; only file replies name their content
  // type.
  struct Reply {
    int status = 200;
    std::string body;
    std::string content_type = "application/json";
  };
  using Script = std::function<Reply(const httplib::Request&)>;

  // Routes are registered before the server starts, so no request can arrive without a handler.
  SnapshotServer() {
    auto& routes = server.Routes();
    routes.Get("/saved_data_manager/login", [this](const httplib::Request& r, httplib::Response& out) {
      Answer("login", r, out, [&] {
        std::lock_guard<std::mutex> lock(mutex);
        // Noted before the password check, so failed logins are listed too; a scripted login
        // bypasses this and leaves no entry.
        login_headers.push_back(r.get_header_value("login-username") + " " + r.get_header_value("login-password"));
        const std::string user = engine::PercentEncoding::UnescapeDataString(r.get_header_value("login-username"));
        const std::string password = engine::PercentEncoding::UnescapeDataString(r.get_header_value("login-password"));
        const auto found = users.find(user);
        if (found == users.end() || found->second != password) return Reply{200, R"({"status": "failed"})"};
        return Reply{200, R"({"status": "success", "SID": "s1"})"};
      });
    });
    routes.Get("/saved_data_manager/get", [this](const httplib::Request& r, httplib::Response& out) {
      Answer("get", r, out, [&] {
        if (!Authorised(r)) return Reply{200, R"({"status": "unauthenticated"})"};
        std::lock_guard<std::mutex> lock(mutex);
        nlohmann::json files = nlohmann::json::array();
        // Indexing creates an empty entry for an unknown bundle, which gives an empty list and not
        // an error.
        for (const auto& [name, bytes] : store[r.get_param_value("bundle_id")])
          files.push_back(
              {{"creation_date", "2024-03-05 14:07:09"}, {"name", name}, {"url", server.Url("/files/" + name)}});
        return Reply{200, nlohmann::json{{"status", "success"}, {"files", files}}.dump()};
      });
    });
    routes.Post("/saved_data_manager/upload", [this](const httplib::Request& r, httplib::Response& out) {
      Answer("upload", r, out, [&] {
        if (!Authorised(r)) return Reply{200, R"({"status": "unauthenticated"})"};
        std::lock_guard<std::mutex> lock(mutex);
        // The form field's name becomes the snapshot's key in the store; the file name is merely
        // noted.
        for (const auto& [field, file] : r.files) {
          uploads.push_back(field + " / " + file.filename + " / " + file.content_type);
          store[r.get_param_value("bundle_id")][field] = file.content;
        }
        return Reply{200, R"({"status": "success"})"};
      });
    });
    routes.Get(R"(/files/(.+))", [this](const httplib::Request& r, httplib::Response& out) {
      Answer("download", r, out, [&] {
        std::lock_guard<std::mutex> lock(mutex);
        // A file link carries no bundle id, so all bundles are searched and the first match wins.
        // No session is asked for here.
        for (auto& [bundle, files] : store) {
          const auto found = files.find(r.matches[1].str());
          if (found != files.end()) return Reply{200, found->second, "application/zip"};
        }
        return Reply{200, R"({"status": "failed"})"};
      });
    });
    routes.Get("/saved_data_manager/delete", [this](const httplib::Request& r, httplib::Response& out) {
      Answer("delete", r, out, [&] {
        if (!Authorised(r)) return Reply{200, R"({"status": "unauthenticated"})"};
        std::lock_guard<std::mutex> lock(mutex);
        // erase returns the number of removed entries, so a name that is not stored answers
        // "failed".
        return Reply{200, store[r.get_param_value("bundle_id")].erase(r.get_param_value("file"))
                              ? R"({"status": "success"})"
                              : R"({"status": "failed"})"};
      });
    });
    server.Start();
  }
  // The handlers capture this, so the server has to stop while the members are still alive.
  ~SnapshotServer() { server.Stop(); }

  // Replaces an earlier script for the route. An empty script brings the built-in reply back.
  void SetScript(const std::string& route, Script script) {
    std::lock_guard<std::mutex> lock(mutex);
    scripts[route] = std::move(script);
  }
  std::vector<std::string> Targets() {
    std::lock_guard<std::mutex> lock(mutex);
    return targets;
  }

  std::mutex mutex;
  // The first name holds a space, an @ and a two-byte UTF-8 letter, so a login with it works only
  // if the header encoding survives the round trip.
  std::map<std::string, std::string> users{{"a b@\xC3\xBC", "pw"}, {"tester", "secret"}};
  std::map<std::string, std::map<std::string, std::string>> store;  // bundle id -> name -> archive
  std::vector<std::string> login_headers, uploads, targets;
  std::map<std::string, Script> scripts;
  test_support::LoopbackHttpServer server;  // last: stopped before the members it uses go

 private:
  bool Authorised(const httplib::Request& r) {
    // The SID stands right after "?" with no key of its own.
    return r.params.count("s1") == 1;
  }
  void Answer(const std::string& route, const httplib::Request& r, httplib::Response& out,
              const std::function<Reply()>& plain) {
    Script script;
    {
      // The lock ends before the reply is made: the built-in replies lock the same non-recursive
      // mutex, and a script may sleep.
      std::lock_guard<std::mutex> lock(mutex);
      targets.push_back(r.target);
      const auto found = scripts.find(route);
      if (found != scripts.end()) script = found->second;
    }
    const Reply reply = script ? script(r) : plain();
    out.status = reply.status;
    out.set_content(reply.body, reply.content_type);
  }
};
