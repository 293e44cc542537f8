#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// An absolute URI: scheme ":" ["//" [user "@"] host [":" port]] path ["?" query] ["#" fragment].
// Scheme and host are lower-cased; path and query keep their "%XX" escapes and have characters
// that may not stand in a URI escaped.
class Uri {
 public:
  // None when the text is not an absolute URI (no scheme, bad port, a web address without host).
  static std::optional<Uri> TryParse(std::string_view text);

  const std::string& Scheme() const { return scheme_; }
  const std::string& UserInfo() const { return user_info_; }
  const std::string& Host() const { return host_; }
  // The explicit port, or the scheme's default (80, 443, 21), or -1.
  int Port() const { return port_; }
  bool IsDefaultPort() const { return default_port_; }
  // Host plus ":" + port when the port is not the scheme's default.
  std::string Authority() const;
  // The escaped path; "/" for a URI with an authority and an empty path.
  const std::string& AbsolutePath() const { return path_; }
  // With its leading "?"; empty when the URI has none.
  const std::string& Query() const { return query_; }
  std::string PathAndQuery() const { return path_ + query_; }
  // With its leading "#"; empty when the URI has none.
  const std::string& Fragment() const { return fragment_; }
  bool HasAuthority() const { return has_authority_; }
  std::string AbsoluteUri() const;

 private:
  std::string scheme_;
  std::string user_info_;
  std::string host_;
  int port_ = -1;
  bool default_port_ = true;
  bool has_authority_ = false;
  std::string path_;
  std::string query_;
  std::string fragment_;
};

}  // namespace engine
