// The online half of the snapshot controller: the snapshot server's login, list, upload, download
// and delete.

#include <openssl/rand.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "core/file_operation_queue.h"
#include "devtools/snapshots/game_snapshot_controller.h"
#include "devtools/zip/zip_utils.h"
#include "engine/application.h"
#include "engine/engine.h"
#include "engine/game_settings.h"
#include "engine/http_client.h"
#include "engine/log.h"
#include "engine/percent_encoding.h"
#include "engine/task_source.h"
#include "engine/uri.h"

namespace Kestrova::SavedDataManager {

namespace fs = std::filesystem;

// Authenticate sets this on a successful login and clears it when a login fails. An absent value
// and an empty one both count as logged out, see HasSessionToken.
std::optional<std::string> GameSnapshotController::session_token_;
// Raised and lowered through a Running object, so it stays true from the moment a request is sent
// until its reply is being handled.
bool GameSnapshotController::s_operationRunning = false;
// Online operations hand SnapshotRequest both the value at send time and the address of this
// counter. A difference between the two tells a pending request that it is stale.
int GameSnapshotController::s_generation = 0;
const GameSnapshotController::Message GameSnapshotController::not_authenticated_message{"Not authenticated",
                                                                                        Message::Type::Error};

namespace {

using Message = GameSnapshotController::Message;
using Codes = GameSnapshotController::ResponseCodes;

engine::Logger& Log() { return engine::Engine::Current().log(); }

void NotAuthenticated() {
  GameSnapshotController::NotAuthenticatedActionEvent.Raise(GameSnapshotController::not_authenticated_message);
}

// Matches the whole host text, so a longer name that merely begins with "localhost" does not
// qualify. The IPv6 loopback is accepted with and without brackets.
bool IsLoopback(const std::string& host) {
  return host == "127.0.0.1" || host == "localhost" || host == "[::1]" || host == "::1";
}

// The server's base address ending in "/", when it is https (or http to a loopback address).
std::optional<engine::Uri> ServerBase() {
  // The paths are appended directly to the base, so it needs a final slash: a setting ending in
  // "/api" becomes "/api/", and the login path lands at "/api/saved_data_manager/login". An unset
  // setting stays empty rather than turning into "/".
  std::string text = engine::Engine::Current().gameSettings().GetString(GameSnapshotController::kServerUrlSetting);
  if (!text.empty() && text.back() != '/') text += '/';
  auto uri = engine::Uri::TryParse(text);
  // A query in the base would break SessionUrl, which appends a path and then its own "?". User
  // info is refused because it would travel along in every address built from this base.
  if (!uri || !uri->HasAuthority() || uri->Host().empty() || !uri->Query().empty() || !uri->UserInfo().empty())
    return std::nullopt;
  // Plain http passes for loopback hosts alone, so a session id is not sent unencrypted across a
  // network.
  if (uri->Scheme() == "https" || (uri->Scheme() == "http" && IsLoopback(uri->Host()))) return uri;
  return std::nullopt;
}

// A URL under the server's address with the session's query: "<base><path>?<SID>&bundle_id=<id>".
std::string SessionUrl(const engine::Uri& base, const char* path) {
  // The SID is the bare first query element, without a key. Escaping keeps its characters from
  // ending the element early: "a&b" becomes "a%26b". Callers check HasSessionToken first, so the
  // empty fallback merely keeps the expression valid. The result already has a query, so further
  // parameters are appended with "&", as RemoveSnapshotOnline does.
  return base.AbsoluteUri() + path + "?" +
         engine::PercentEncoding::EscapeDataString(GameSnapshotController::session_token().value_or("")) +
         "&bundle_id=" + engine::PercentEncoding::EscapeDataString(engine::Engine::Current().application().identifier);
}

bool Succeeded(const engine::HttpRequest& request) { return request.result() == engine::HttpResult::Success; }

// The error text of a failed request as the logs may show it: what went wrong, never the address.
std::string ErrorText(const engine::HttpRequest& request) {
  // The server did answer here, so the status code says enough, for example "HTTP/1.1 404".
  if (request.result() == engine::HttpResult::ProtocolError)
    return "HTTP/1.1 " + std::to_string(request.responseCode());
  std::string text = request.error();
  const std::string& url = request.url();
  // Request addresses carry the SID in their query, so each occurrence of the full URL is cut out
  // before the text reaches a log. The empty check is needed for the loop to end: an empty search
  // text is found at position 0 again and again.
  for (std::size_t at; !url.empty() && (at = text.find(url)) != std::string::npos;) text.replace(at, url.size(), "…");
  return text.empty() ? "connection error" : text;
}

// A new random GUID's standard text (version 4): 32 lower-case hexadecimal digits, grouped 8-4-4-4-12.
std::string NewGuidText() {
  unsigned char bytes[16];
  // RAND_bytes returns 1 on success. The exception is caught in CreateSnapshotOnline, where the id
  // then stays empty and nothing has been created yet.
  if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("no random bytes for a snapshot id");
  // The high half of byte 6 becomes the version digit: 0xAB turns into 0x0B and then 0x4B, so the
  // third group begins with "4".
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
  // The top two bits become binary 10, the variant mark: 0xFF turns into 0x3F and then 0xBF. The
  // fourth group therefore begins with 8, 9, a or b.
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
  // 32 digits, 4 hyphens and the terminating NUL make 37.
  char text[37];
  std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", bytes[0],
                bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8], bytes[9], bytes[10],
                bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
  return text;
}

}  // namespace

// Sends `options` and calls `done` on the main thread once the request has finished, looking at it
// once per frame. Nothing is called when the controller was reset in between.
class SnapshotRequest {
 public:
  using Done = std::function<void(const engine::HttpRequest&)>;
  // `generation` is the counter's value at the time of sending, while `current` points to the live
  // counter and must outlive the request; callers pass the static s_generation. The outcome is
  // reported solely through `done`, so whatever the reply needs has to be captured in it.
  static void Send(engine::HttpRequestOptions options, int generation, const int* current, Done done) {
    engine::Engine& engine = engine::Engine::Current();
    auto request = engine.http().Send(std::move(options));
    Poll(engine, std::move(request), generation, current, std::move(done));
  }

 private:
  static void Poll(engine::Engine& engine, std::shared_ptr<engine::HttpRequest> request, int generation,
                   const int* current, Done done) {
    // The posted closure owns the request and the callback and hands both on to a fresh post while
    // the request is unfinished. Waiting therefore blocks no frame, and the request stays alive
    // until `done` has returned.
    engine.dispatcher().Post(
        [&engine, request = std::move(request), generation, current, done = std::move(done)]() mutable {
          // Tested before anything else, so a finished request of an earlier generation is dropped
          // as well. Destroying the closure releases what `done` captured, including the Running
          // object.
          if (generation != *current) return;
          if (!request->isDone()) {
            Poll(engine, std::move(request), generation, current, std::move(done));
            return;
          }
          done(*request);
        });
  }
};

// A local check without a server round trip. Whether the server still accepts the session shows
// later, in a reply with status "unauthenticated".
bool GameSnapshotController::HasSessionToken() { return session_token_ && !session_token_->empty(); }

// Raises the warning itself, so a caller that gets true has just to return without changing any
// state.
bool GameSnapshotController::RefuseWhileBusy() {
  if (!s_operationRunning) return false;
  Raise("Another snapshot operation is running.", Message::Type::Warning);
  return true;
}

namespace {

// Marks an online operation as running until it ends.
class Running {
 public:
  // Held through a shared_ptr by the operations: their callbacks are stored in a std::function,
  // which needs copyable captures, and this type is not copyable. The flag drops when the last
  // owner lets go, which also covers a callback that is destroyed without being called.
  explicit Running(bool* flag) : flag_(flag) { *flag_ = true; }
  ~Running() { *flag_ = false; }
  // A copy would lower the flag in its own destructor while the operation is still running.
  Running(const Running&) = delete;
  Running& operator=(const Running&) = delete;

 private:
  bool* flag_;
};

}  // namespace

// The task is returned at once and settled later by the request's callback, except on the early
// exits, which settle it with no reply before returning. Every path past those exits replaces or
// clears the session once a reply is handled.
engine::Task<std::optional<Data::LoginResponse>> GameSnapshotController::Authenticate(
    const std::string& login_username, const std::string& login_password) {
  engine::TaskSource<std::optional<Data::LoginResponse>> source(FileOperationQueue::Workers());
  const auto task = source.GetTask();
  // This comes before any reset, so a login refused for being busy leaves the existing session in
  // place.
  if (RefuseWhileBusy()) {
    source.SetResult(std::nullopt);
    return task;
  }
  const auto base = ServerBase();
  if (!base) {
    Log().Error("GameSnapshotController: the snapshot server address must be https");
    session_token_.reset();
    FailedCommunicatingWithServerEvent.Raise();
    source.SetResult(std::nullopt);
    return task;
  }
  // Raised before the request goes out, so that no second operation can start between sending and
  // the first poll.
  auto running = std::make_shared<Running>(&s_operationRunning);
  auto options =
      engine::HttpRequestOptions::Get(base->AbsoluteUri() + GET_SESSION_TOKEN_PATH,
                                      {{"login-username", engine::PercentEncoding::EscapeDataString(login_username)},
                                       {"login-password", engine::PercentEncoding::EscapeDataString(login_password)}});
  SnapshotRequest::Send(std::move(options), s_generation, &s_generation,
                        [source, running](const engine::HttpRequest& request) mutable {
                          // Lowered before any event is raised or the task is settled, so a
                          // handler or a waiting caller can start the next operation right away.
                          // The other callbacks do the same.
                          running.reset();
                          // Parsing and event handlers may throw. The exception is passed to
                          // whoever awaits the task, which would otherwise stay unsettled, instead
                          // of escaping into the dispatcher.
                          try {
                            std::optional<Data::LoginResponse> reply;
                            if (!Succeeded(request)) {
                              Log().Error(ErrorText(request));
                              FailedCommunicatingWithServerEvent.Raise();
                            }
                            // The body is parsed even after a failed request, so the caller can
                            // still see a reply the server sent along with an error. Such a reply
                            // cannot start a session, because the condition below tests the
                            // transport result again.
                            reply = Data::LoginResponse::Parse(request.text());
                            // Only a transport success with "success" and a SID starts a session.
                            if (Succeeded(request) && reply && reply->status == Codes::STATUS_SUCCESS && reply->SID &&
                                !reply->SID->empty())
                              session_token_ = reply->SID;
                            else
                              session_token_.reset();
                            source.SetResult(std::move(reply));
                          } catch (...) {
                            source.SetException(std::current_exception());
                          }
                        });
  return task;
}

// Takes a local snapshot under a temporary id, zips it, reads the archive into memory, deletes the
// files and then uploads the bytes. The session and the address are checked first, so no file work
// is done for an upload that could not be sent.
void GameSnapshotController::CreateSnapshotOnline(const std::string& name) {
  if (!HasSessionToken()) {
    NotAuthenticated();
    return;
  }
  const auto base = ServerBase();
  if (!base) {
    Log().Error("GameSnapshotController: the snapshot server address must be https");
    FailedCommunicatingWithServerEvent.Raise();
    return;
  }
  Raise("Creating '" + name + "' snapshot...", Message::Type::Info);
  const fs::path data(engine::Engine::Current().application().persistentDataPath);
  std::shared_ptr<const GameSnapshot> temporary;
  std::string id;
  try {
    // A random id keeps the temporary copy from colliding with a local snapshot of the requested
    // name. It is stored before the copy starts, so the clean-up knows the folder even when
    // copying throws halfway.
    id = NewGuidText();
    CreateSnapshotLocal(id);
    temporary = GetLocalSnapshot(id);
  } catch (const std::exception& e) {
    Log().Error("Failed creating online snapshot '" + name + "'. Message: " + e.what());
  }
  // A working folder for the archive, directly inside the data folder. It is created only after
  // the snapshot was taken, so it does not end up in the copy.
  const fs::path folder = data / id;
  // The temporary copy and archive go whatever happens.
  const auto clean_up = [folder, temporary, id] {
    std::error_code ignored;
    // With an empty id, `folder` would denote the data folder itself, and this call would delete
    // all saved data. The id is empty when generating it failed. The error_code overload reports a
    // failed removal instead of throwing.
    if (!id.empty()) fs::remove_all(folder, ignored);
    if (temporary) {
      RemoveSnapshotLocal(temporary);
    } else if (!id.empty()) {
      // Without a record the copy may still be partly there, for example when copying stopped
      // midway, so its folder is removed by path. The empty id check matters here too, since the
      // path would otherwise be the whole snapshots folder.
      fs::remove_all(snapshots_folder_path() / id, ignored);
    }
  };
  // Covers both an exception above and a copy for which no snapshot record was found.
  if (!temporary) {
    clean_up();
    Raise("Failed creating snapshot. Check console for details.", Message::Type::Error);
    return;
  }
  std::string archive_bytes;
  try {
    fs::create_directories(folder);
    const fs::path archive = folder / (name + ".zip");
    if (!Utils::ZipUtils::Zip(temporary->path, archive.string(), Utils::CompressionLevel::Optimal, false)) {
      Raise("Failed zipping snapshot", Message::Type::Error);
      clean_up();
      return;
    }
    std::ifstream in(archive, std::ios::binary);
    archive_bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // An archive that could not be opened sets the fail bit without the end-of-file bit, so both
    // tests are false and this throws. Otherwise an empty archive would be uploaded as if it were
    // the snapshot.
    if (!in.good() && !in.eof()) throw std::runtime_error("the archive cannot be read");
  } catch (const std::exception& e) {
    Log().Error("Failed creating online snapshot '" + name + "'. Message: " + e.what());
    Raise("Failed creating snapshot. Check console for details.", Message::Type::Error);
    clean_up();
    return;
  }
  // The archive is in memory now: the files go before the upload.
  clean_up();
  // Raised only now because the work above is synchronous; the upload is the part that spans
  // several frames.
  auto running = std::make_shared<Running>(&s_operationRunning);
  // The upload carries the requested name and not the temporary id: "slot1" is sent as the file
  // "slot1.zip". The bytes are moved, which avoids a second copy of the archive in memory.
  auto options = engine::HttpRequestOptions::PostMultipart(
      SessionUrl(*base, CREATE_SNAPSHOT_PATH),
      {engine::MultipartPart{name, std::move(archive_bytes), name + ".zip", CONTENT_TYPE_ZIP}});
  SnapshotRequest::Send(std::move(options), s_generation, &s_generation,
                        [running, name](const engine::HttpRequest& request) mutable {
                          running.reset();
                          if (!Succeeded(request)) {
                            // Goes through ErrorText because this request's address contains the
                            // SID.
                            Log().Error("Failed communicating with server, error: " + ErrorText(request));
                            FailedCommunicatingWithServerEvent.Raise();
                            return;
                          }
                          const auto reply = Data::UploadResponse::Parse(request.text());
                          // An unreadable reply, a missing status and any status other than
                          // "success" all end in the same error. An expired session is therefore
                          // reported as a failed upload here, not through
                          // NotAuthenticatedActionEvent.
                          if (!reply || reply->status != Codes::STATUS_SUCCESS)
                            Raise("Failed uploading to server", Message::Type::Error);
                          else
                            Raise("Successfully uploaded game snapshot to server.", Message::Type::Success);
                        });
}

// Every failure that does not throw yields an empty list, so the list alone does not tell "no
// snapshots" from "could not ask". The events raised along the way make that difference.
engine::Task<GameSnapshotController::Snapshots> GameSnapshotController::GetOnlineSnapshots() {
  engine::TaskSource<Snapshots> source(FileOperationQueue::Workers());
  const auto task = source.GetTask();
  const auto base = ServerBase();
  // When both the session and the address are missing, the missing session is the one reported.
  // The task is settled before returning, so the caller can await it in either case.
  if (!HasSessionToken() || !base) {
    if (!HasSessionToken())
      NotAuthenticated();
    else
      FailedCommunicatingWithServerEvent.Raise();
    source.SetResult({});
    return task;
  }
  auto running = std::make_shared<Running>(&s_operationRunning);
  SnapshotRequest::Send(engine::HttpRequestOptions::Get(SessionUrl(*base, GET_SNAPSHOTS_PATH)), s_generation,
                        &s_generation, [source, running](const engine::HttpRequest& request) mutable {
                          running.reset();
                          try {
                            // There is no return here: the code goes on to parse the body and
                            // settle the task. A failed request whose body holds a known status
                            // can thus raise a second message below.
                            if (!Succeeded(request)) {
                              Log().Log(ErrorText(request));
                              FailedCommunicatingWithServerEvent.Raise();
                            }
                            const auto reply = Data::GetSnapshotsResponse::Parse(request.text());
                            Snapshots list;
                            // A missing or unknown status raises nothing and leaves the list
                            // empty.
                            if (reply && reply->status) {
                              if (*reply->status == Codes::STATUS_FAILED)
                                Raise("Failed retrieving snapshots from server", Message::Type::Error);
                              else if (*reply->status == Codes::STATUS_SUCCESS)
                                list = reply->GetGameSnapshots();
                              else if (*reply->status == Codes::STATUS_UNAUTHENTICATED)
                                NotAuthenticated();
                            }
                            source.SetResult(std::move(list));
                          } catch (...) {
                            source.SetException(std::current_exception());
                          }
                        });
  return task;
}

// Downloads the archive from the address in the record's path and replaces the saved data with it.
// `snapshot` must not be null. Nothing on disk changes until a non-empty archive has arrived and
// been extracted into the staging folder.
void GameSnapshotController::LoadOnline(const std::shared_ptr<const GameSnapshot>& snapshot) {
  if (!HasSessionToken()) {
    NotAuthenticated();
    return;
  }
  const auto base = ServerBase();
  Raise("Loading '" + snapshot->name + "' snapshot...", Message::Type::Info);
  // Only from the server itself: its scheme, host and port.
  const auto from = engine::Uri::TryParse(snapshot->path);
  // The two null tests come first because the later ones dereference both values. All parts must
  // agree: a server on https refuses an http address on the same host, and port 8443 does not
  // match port 443. An unusable server setting ends in the same error.
  if (!base || !from || from->Scheme() != base->Scheme() || from->Host() != base->Host() ||
      from->Port() != base->Port() || !from->UserInfo().empty()) {
    Log().Error("GameSnapshotController: the snapshot's address is not on the snapshot server");
    Raise("Failed to load '" + snapshot->name + "'", Message::Type::Error);
    return;
  }
  auto options = engine::HttpRequestOptions::Get(snapshot->path);
  // The setting is read as an int. The default is 64 * 1024 * 1024 = 67108864, which fits.
  options.max_body_bytes = static_cast<std::size_t>(
      engine::Engine::Current().gameSettings().GetInt(kDownloadLimitSetting, static_cast<int>(kDefaultDownloadLimit)));
  // The address was checked above, but a redirect could lead to another host that the check never
  // saw.
  options.follow_redirects = false;
  auto running = std::make_shared<Running>(&s_operationRunning);
  SnapshotRequest::Send(std::move(options), s_generation, &s_generation,
                        [running, snapshot](const engine::HttpRequest& request) mutable {
                          running.reset();
                          if (!Succeeded(request)) {
                            FailedCommunicatingWithServerEvent.Raise();
                            return;
                          }
                          const std::string type = request.GetResponseHeader("Content-Type");
                          // A JSON body means the server sent a status in place of the archive.
                          // Even "success" counts as unhandled here, since there is no data to
                          // load.
                          if (type == CONTENT_TYPE_JSON) {
                            const auto reply = Data::BaseResponse::Parse(request.text());
                            if (reply && reply->status == Codes::STATUS_UNAUTHENTICATED)
                              NotAuthenticated();
                            else if (reply && reply->status == Codes::STATUS_FAILED)
                              Raise("Server failed to return a snapshot.", Message::Type::Error);
                            else
                              Raise("Unhandled response from server.", Message::Type::Error);
                          } else if (type == CONTENT_TYPE_ZIP) {
                            const std::string bytes = request.text();
                            // Stops before ApplyStaged, so an empty download leaves the saved data
                            // as it is.
                            if (bytes.empty()) {
                              Raise("Server returned an empty file", Message::Type::Warning);
                              return;
                            }
                            // The archive is opened and extracted whole before anything is reset: a
                            // bad one leaves the data as it is.
                            ApplyStaged(
                                snapshot->name,
                                [&bytes](const fs::path& staging) {
                                  // `bytes` is captured by reference, which relies on ApplyStaged
                                  // running this function before it returns. A false result from
                                  // Extract makes it raise the failure text and leave the data
                                  // folder unchanged.
                                  std::istringstream stream(bytes);
                                  return Utils::ZipUtils::Extract(stream, staging.string());
                                },
                                "Loaded '" + snapshot->name + "' snapshot", "Failed to load '" + snapshot->name + "'");
                          } else {
                            Raise("Unknown content-type for received file.", Message::Type::Error);
                          }
                        });
}

// The snapshot is identified to the server by its name, not by its path. `snapshot` must not be
// null; the callback shares ownership, so the record survives until the reply even if the caller
// drops it.
void GameSnapshotController::RemoveSnapshotOnline(const std::shared_ptr<const GameSnapshot>& snapshot) {
  if (!HasSessionToken()) {
    NotAuthenticated();
    return;
  }
  const auto base = ServerBase();
  if (!base) {
    Log().Error("GameSnapshotController: the snapshot server address must be https");
    FailedCommunicatingWithServerEvent.Raise();
    return;
  }
  Raise("Removing " + snapshot->name + " snapshot...", Message::Type::Info);
  auto running = std::make_shared<Running>(&s_operationRunning);
  // The name is escaped so that it stays a single parameter: "a b" is sent as "a%20b", and an "&"
  // in it cannot start a new one.
  SnapshotRequest::Send(engine::HttpRequestOptions::Get(SessionUrl(*base, DELETE_SNAPSHOTS_PATH) + "&file=" +
                                                        engine::PercentEncoding::EscapeDataString(snapshot->name)),
                        s_generation, &s_generation, [running, snapshot](const engine::HttpRequest& request) mutable {
                          running.reset();
                          if (!Succeeded(request)) {
                            Log().Error(ErrorText(request));
                            FailedCommunicatingWithServerEvent.Raise();
                            return;
                          }
                          const auto reply = Data::BaseResponse::Parse(request.text());
                          // Listeners hear of the deletion only after the server has confirmed it
                          // with "success", so a list they keep does not lose an entry that still
                          // exists. An unreadable reply or an unknown status falls through to the
                          // last branch.
                          if (reply && reply->status == Codes::STATUS_FAILED)
                            Raise("Failed deleting snapshot", Message::Type::Error);
                          else if (reply && reply->status == Codes::STATUS_SUCCESS)
                            OnSnapshotDeletedEvent.Raise(snapshot);
                          else if (reply && reply->status == Codes::STATUS_UNAUTHENTICATED)
                            NotAuthenticated();
                          else
                            Raise("Unhandled response from server", Message::Type::Error);
                        });
}

}  // namespace Kestrova::SavedDataManager
