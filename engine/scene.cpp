/*
 * Counts and lists a scene's root objects, passing over roots that are marked removed but still
 * sit in `roots_`.
 */
#include "engine/scene.h"

#include "engine/object.h"

namespace engine {

int Scene::rootCount() const {
  int count = 0;
  for (const auto& root : roots_)
    if (!root->IsRemoved()) ++count;
  return count;
}

std::vector<Object*> Scene::GetRootObjects() const {
  std::vector<Object*> out;
  for (const auto& root : roots_)
    if (!root->IsRemoved()) out.push_back(root.get());
  return out;
}

}  // namespace engine
