/*
 * Parses absolute URIs into parts and joins them again. TryParse cuts off the scheme, the fragment
 * and the query, then splits any authority into user info, host and port, and what remains is the
 * path; a malformed scheme, host or port gives nullopt. Scheme and host are lowercased, path,
 * query and fragment go through EscapeUriText, and user info stays as written.
 */
#include "engine/uri.h"

#include <cctype>

#include "engine/percent_encoding.h"

namespace engine {

namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

int DefaultPort(const std::string& scheme) {
  if (scheme == "http" || scheme == "ws") return 80;
  if (scheme == "https" || scheme == "wss") return 443;
  if (scheme == "ftp") return 21;
  return -1;
}

bool IsWebScheme(const std::string& scheme) {
  return scheme == "http" || scheme == "https" || scheme == "ftp" || scheme == "ws" || scheme == "wss";
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

}  // namespace

std::optional<Uri> Uri::TryParse(std::string_view text) {
  text = Trim(text);
  Uri uri;

  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  const std::string_view scheme = text.substr(0, colon);
  if (!std::isalpha(static_cast<unsigned char>(scheme[0]))) return std::nullopt;
  for (char c : scheme) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') {
      return std::nullopt;
    }
  }
  uri.scheme_ = Lower(scheme);
  std::string_view rest = text.substr(colon + 1);

  // The fragment goes first, so a '?' after '#' belongs to it: "x:a#b?c" gives path a, fragment
  // #b?c and no query.
  const std::size_t hash = rest.find('#');
  if (hash != std::string_view::npos) {
    uri.fragment_ = PercentEncoding::EscapeUriText(rest.substr(hash));
    rest = rest.substr(0, hash);
  }
  const std::size_t question = rest.find('?');
  if (question != std::string_view::npos) {
    uri.query_ = PercentEncoding::EscapeUriText(rest.substr(question));
    rest = rest.substr(0, question);
  }

  if (rest.substr(0, 2) == "//") {
    uri.has_authority_ = true;
    rest.remove_prefix(2);
    const std::size_t slash = rest.find('/');
    std::string_view authority = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash);

    // The last '@' splits, so "u@v@h" has user info u@v and host h.
    const std::size_t at = authority.rfind('@');
    if (at != std::string_view::npos) {
      uri.user_info_ = std::string(authority.substr(0, at));
      authority.remove_prefix(at + 1);
    }
    std::string_view host = authority;
    std::string_view port;
    if (!authority.empty() && authority.front() == '[') {  // IPv6 literal
      const std::size_t close = authority.find(']');
      if (close == std::string_view::npos) return std::nullopt;
      // The brackets stay in the host, which keeps its colons apart from the port's when Authority
      // joins them.
      host = authority.substr(0, close + 1);
      std::string_view after = authority.substr(close + 1);
      if (!after.empty()) {
        if (after.front() != ':') return std::nullopt;
        port = after.substr(1);
      }
    } else {
      const std::size_t port_colon = authority.rfind(':');
      if (port_colon != std::string_view::npos) {
        host = authority.substr(0, port_colon);
        port = authority.substr(port_colon + 1);
      }
    }
    for (char c : host) {
      if (std::isspace(static_cast<unsigned char>(c)) || c == '\\' || c == '%') return std::nullopt;
    }
    uri.host_ = Lower(host);
    if (uri.host_.empty() && IsWebScheme(uri.scheme_)) return std::nullopt;

    // Stands when no port follows, also after a bare trailing colon; -1 marks a scheme without a
    // known default.
    uri.port_ = DefaultPort(uri.scheme_);
    if (!port.empty()) {
      long value = 0;
      for (char c : port) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        value = value * 10 + (c - '0');
        // Checked per digit, so value never exceeds 655359 and a long digit string can't overflow.
        if (value > 65535) return std::nullopt;
      }
      uri.default_port_ = value == DefaultPort(uri.scheme_);
      uri.port_ = static_cast<int>(value);
    }
    uri.path_ = rest.empty() ? std::string("/") : PercentEncoding::EscapeUriText(rest);
  } else {
    // Web schemes need the "//" form; with others, such as "mailto:x", what is left after the
    // scheme becomes the path.
    if (IsWebScheme(uri.scheme_)) return std::nullopt;
    uri.path_ = PercentEncoding::EscapeUriText(rest);
  }
  return uri;
}

std::string Uri::Authority() const {
  // An explicit port equal to the scheme's default is left out: https on host h with port 443
  // gives h, with port 8443 h:8443.
  if (default_port_ || port_ < 0) return host_;
  return host_ + ":" + std::to_string(port_);
}

std::string Uri::AbsoluteUri() const {
  std::string out = scheme_ + ":";
  if (has_authority_) {
    out += "//";
    if (!user_info_.empty()) out += user_info_ + "@";
    out += Authority();
  }
  // The query and fragment were cut with their leading '?' and '#', so no separator is added here.
  return out + path_ + query_ + fragment_;
}

}  // namespace engine
