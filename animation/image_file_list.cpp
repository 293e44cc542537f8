/*
 * Loads PNG files from per-scene folders and turns them into sprites with a centred pivot.
 * GetAllImageFiles clears the two name lists, picks the folders and lets ReadFolder append names
 * and sprites together. Listing uses error codes instead of exceptions, and a file that fails to
 * load is passed over without ending the run.
 */
#include "animation/image_file_list.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/application.h"
#include "engine/camera.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/render/texture2d.h"
#include "framework/template.h"

ENGINE_REGISTER_COMPONENT(ImageFileList);

namespace {

// The entries of a folder that are of the kind asked for, sorted by name.
std::vector<std::filesystem::path> SortedEntries(const std::filesystem::path& folder, bool folders) {
  std::vector<std::filesystem::path> out;
  std::error_code error;
  // A folder that is missing or cannot be opened sets the error and ends the loop at once, so the
  // result is empty; an error part way keeps the entries found so far.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::error_code typeError;
    const bool isFolder = it->is_directory(typeError);
    const bool isFile = it->is_regular_file(typeError);
    if (folders ? isFolder : isFile) out.push_back(it->path());
  }
  // Plain text order, not number order: photo_10.png comes before photo_2.png.
  std::sort(out.begin(), out.end(),
            [](const std::filesystem::path& a, const std::filesystem::path& b) { return a.filename() < b.filename(); });
  return out;
}

// Measures the file by seeking to its end, then reads it in one go. An empty file succeeds with no
// bytes; after a failure the contents of `out` must not be used.
bool ReadBytes(const std::filesystem::path& file, std::vector<std::uint8_t>& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 0) return false;
  in.seekg(0, std::ios::beg);
  out.resize(static_cast<std::size_t>(size));
  in.read(reinterpret_cast<char*>(out.data()), size);
  return static_cast<bool>(in);
}

}  // namespace

std::filesystem::path ImageFileList::PhotosFolder() {
  return std::filesystem::path(engine::GetApplication().persistentDataPath) / "all_photos";
}

std::string ImageFileList::CurrentSceneID() {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return "";
  const auto* t = camera->object().GetComponent<Vantor::Template>();
  return t ? t->sceneID : "";
}

std::vector<std::shared_ptr<engine::Sprite>> ImageFileList::GetAllImageFiles(bool all) {
  fileNames.clear();
  folderNames.clear();
  std::vector<std::shared_ptr<engine::Sprite>> sprites;
  const std::filesystem::path root = PhotosFolder();
  std::error_code error;
  if (!std::filesystem::is_directory(root, error)) return sprites;
  if (all) {
    for (const std::filesystem::path& folder : SortedEntries(root, true))
      ReadFolder(folder, folder.filename().string(), sprites);
  } else {
    const std::string sceneID = CurrentSceneID();
    ReadFolder(root / sceneID, sceneID, sprites);
  }
  return sprites;
}

void ImageFileList::ReadFolder(const std::filesystem::path& folder, const std::string& folderName,
                               std::vector<std::shared_ptr<engine::Sprite>>& sprites) {
  std::vector<std::uint8_t> bytes;
  for (const std::filesystem::path& file : SortedEntries(folder, false)) {
    // The comparison is case-sensitive, so a file ending in .PNG is passed over without a log
    // line.
    if (file.extension() != ".png") continue;
    const std::string name = file.filename().string();
    std::string reason;
    auto texture = std::make_shared<engine::Texture2D>(2, 2, engine::TextureFormat::RGB8);
    if (!ReadBytes(file, bytes)) {
      reason = "unreadable";
    } else if (!texture->LoadImage(bytes)) {
      reason = "not a picture";
    }
    if (!reason.empty()) {
      engine::GetLog().Warning("ImageFileList.GetAllImageFiles: " + file.string() + " is " + reason + ", skipped");
      continue;
    }
    // A picture 200 pixels wide is 4 units wide at 50 and 2 units wide at 100.
    const float pixelsPerUnit = name.find(kHalfScaleMark) != std::string::npos ? 50.0f : 100.0f;
    sprites.push_back(engine::Sprite::Create(
        texture, engine::Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
        engine::Vector2(0.5f, 0.5f), pixelsPerUnit));
    // Reached only for a file that gave a sprite, which keeps the three lists equal in length and
    // order.
    fileNames.push_back(name);
    folderNames.push_back(folderName);
  }
}
