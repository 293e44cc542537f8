/*
 * Pairs a scene's identity with shared ownership of its root objects; the public side only reads,
 * and changes are left to the friend classes.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Object;

enum class LoadSceneMode { Single, Additive };

// A loaded scene: its name, build index and root objects.
class Scene {
 public:
  Scene(int id, std::string name, int buildIndex) : id_(id), name_(std::move(name)), buildIndex_(buildIndex) {}

  int id() const { return id_; }
  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  bool isLoaded() const { return loaded_; }
  int rootCount() const;
  std::vector<Object*> GetRootObjects() const;

 private:
  friend class Engine;
  friend class Object;
  friend class SceneManager;
  friend class SceneBuilder;

  int id_;
  std::string name_;
  int buildIndex_;
  // Still false while creation hooks run; SceneManager sets it after them and clears it on unload.
  bool loaded_ = false;
  std::vector<std::shared_ptr<Object>> roots_;
};

}  // namespace engine
