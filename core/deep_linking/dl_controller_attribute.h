#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "engine/uri.h"

namespace Kestrova::DeepLinking {

// The mark of a deep-link controller: the scheme and authority of the links it handles.
struct DLControllerAttribute {
  static constexpr const char* kDefaultScheme = "motradl";

  DLControllerAttribute() = default;
  explicit DLControllerAttribute(std::string _authority, std::string _scheme = kDefaultScheme)
      : scheme(std::move(_scheme)), authority(std::move(_authority)) {}
  // The mark a link asks for: its authority and scheme.
  static DLControllerAttribute FromLink(const engine::Uri& link) { return DLControllerAttribute(link.Authority(), link.Scheme()); }

  std::string scheme = kDefaultScheme;
  std::string authority;

  friend bool operator==(const DLControllerAttribute& a, const DLControllerAttribute& b) {
    return a.scheme == b.scheme && a.authority == b.authority;
  }
};

struct DLControllerAttributeHash {
  std::size_t operator()(const DLControllerAttribute& mark) const {
    return std::hash<std::string>()(mark.scheme) + std::hash<std::string>()(mark.authority);
  }
};

}  // namespace Kestrova::DeepLinking
