#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Kestrova::DeepLinking {

// The defined members of an enumeration that a deep-link handler takes as a parameter. Specialise
// it for the enumeration:
//   template <> struct DeepLinkEnum<Shop::Tab> {
//     static const char* Name() { return "Tab"; }
//     static std::vector<std::pair<std::string, Shop::Tab>> Members() { return {{"Coins", Shop::Tab::Coins}}; }
//   };
template <class E>
struct DeepLinkEnum;

}  // namespace Kestrova::DeepLinking
