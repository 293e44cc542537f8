#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/render/sprite.h"

// Reads the saved photos back: the PNG files under "<persistent data>/all_photos/<scene id>/", each
// folder and each listing in name order.
class ImageFileList : public engine::Component {
  ENGINE_CLASS(ImageFileList, engine::Component)

 public:
  // Photos whose file name contains this are shown at 50 pixels a world unit, all others at 100.
  static constexpr const char* kHalfScaleMark = "_from_vantor";

  // The file names read ("photo_1.png"), parallel to the sprites returned.
  std::vector<std::string> fileNames;
  // The scene folder each of them was read from ("12"), parallel to `fileNames`.
  std::vector<std::string> folderNames;

  // The photos of the current scene, or of every scene folder with `all`. A missing folder gives
  // none; a file that does not decode is skipped with a log line.
  std::vector<std::shared_ptr<engine::Sprite>> GetAllImageFiles(bool all);

  // "<persistent data>/all_photos/".
  static std::filesystem::path PhotosFolder();
  // The `sceneID` of the template on the main camera; empty without one.
  static std::string CurrentSceneID();

 private:
  void ReadFolder(const std::filesystem::path& folder, const std::string& folderName,
                  std::vector<std::shared_ptr<engine::Sprite>>& sprites);
};
