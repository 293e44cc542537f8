#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devtools/snapshots/game_snapshot.h"

namespace Kestrova::SavedDataManager::Data {

// The snapshot server's replies: JSON objects read by field name (a missing field stays absent,
// extra fields are ignored). An empty body, or one that is not a JSON object, is no reply.
struct BaseResponse {
  std::optional<std::string> status;

  static std::optional<BaseResponse> Parse(const std::string& body);
};

struct LoginResponse : BaseResponse {
  std::optional<std::string> SID;

  static std::optional<LoginResponse> Parse(const std::string& body);
};

struct UploadResponse : BaseResponse {
  static std::optional<UploadResponse> Parse(const std::string& body);
};

struct GetSnapshotsResponse : BaseResponse {
  struct File {
    std::optional<std::string> creation_date;
    std::optional<std::string> name;
    std::optional<std::string> url;
  };
  std::optional<std::vector<File>> files;

  static std::optional<GetSnapshotsResponse> Parse(const std::string& body);
  // One online snapshot per file, in order. Throws std::invalid_argument for a creation date that
  // does not parse.
  std::vector<std::shared_ptr<const GameSnapshot>> GetGameSnapshots() const;
};

// The server's creation dates: "YYYY-MM-DD hh:mm:ss" or "YYYY-MM-DDThh:mm:ss", with optional
// fractional seconds and an optional "Z" or "±hh:mm" offset (converted to local time). Anything else
// fails: no date is guessed from a partial text.
std::optional<engine::DateTime> ParseCreationDate(const std::string& text);

}  // namespace Kestrova::SavedDataManager::Data
