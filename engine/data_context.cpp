/*
 * Joins pushed field names with dots, index parts directly: sounds, [2], clip give sounds[2].clip.
 */
#include "engine/data_context.h"

namespace engine {

std::string DataReader::FieldPath() const {
  std::string path;
  for (const auto& part : fieldPath_) {
    if (!path.empty() && !part.empty() && part[0] != '[') path += '.';
    path += part;
  }
  return path;
}

}  // namespace engine
