#pragma once

#include <string>

namespace Kestrova {

// Build constants: the application's ids at the maker's back end and the name of the storage the
// maker's applications share (a setting of the game: "shared_data_name" in its endpoints file).
class GeneratorConstants {
 public:
  static constexpr const char* PRODUCTION_APP_ID = "1468";
  static constexpr const char* APP_ID = "698";
  static std::string SHARED_DATA_NAME();
};

}  // namespace Kestrova
