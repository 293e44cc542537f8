/*
 * Hands out pictures by URL from a disk cache and fills that cache from the network. A request
 * becomes a routine on the live component: DownloadRoutine when the file is missing, ReadRoutine
 * when it is there, and the first passes over to the second if the file has turned up meanwhile.
 * Both routines enter their URL in loading_images while they work, and later requests for that URL
 * wait until the entry is gone. Work on the files is queued by path, and the routines look once a
 * frame whether it has finished. A picture that cannot be had reaches the callback as a null
 * texture.
 */
#include "club/catalogue/subscription_image_loader.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <span>

#include "core/file_operation_queue.h"
#include "core/utf8_text.h"
#include "engine/application.h"
#include "engine/component_registry.h"
#include "engine/durable_file.h"
#include "engine/engine.h"
#include "engine/engine_startup.h"
#include "engine/http_client.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/render/image_codec.h"
#include "engine/render/png_codec.h"
#include "engine/render/texture2d.h"
#include "engine/worker_task.h"

namespace Kestrova::Subscription::Catalogue {

ENGINE_REGISTER_COMPONENT(SubscriptionImageLoader);

engine::Handle<SubscriptionImageLoader> SubscriptionImageLoader::instance;
std::vector<std::string> SubscriptionImageLoader::loading_images;

// Both statics live as long as the process, so without a reset a new start would inherit the
// handle and the list of the last one.
ENGINE_ON_STARTUP_RESET(&SubscriptionImageLoader::ResetForTests);

namespace {

engine::Logger& Log() { return engine::GetLog(); }

// A view, not a copy: the string must stay alive and unchanged while the bytes are decoded.
std::span<const std::uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// A picture decoded on a worker, or why it could not be.
struct Decoded {
  // Decides which of the other two counts: the image when true, the error text when false.
  bool ok = false;
  engine::PngImage image;
  std::string error;
};

// Touches no shared state, so the same function serves the worker threads and the direct read in
// GetCachedImage.
Decoded Decode(std::span<const std::uint8_t> bytes) {
  Decoded decoded;
  decoded.ok = engine::ImageCodec::Decode(bytes, decoded.image, decoded.error);
  return decoded;
}

// A texture as the loader hands it out: clamped, named, uploaded and no longer readable.
std::shared_ptr<engine::Texture2D> MakeTexture(engine::PngImage image, const std::string& name) {
  auto texture = std::make_shared<engine::Texture2D>(2, 2);
  texture->name = name;
  texture->wrapMode = engine::TextureWrapMode::Clamp;
  // The callers make the texture unreadable themselves with Apply(true), because a downloaded
  // picture must first be encoded by SaveFile.
  texture->LoadImage(std::move(image));
  return texture;
}

// Removes a cache file that holds no picture, in its turn among the operations of its path.
void QueueDelete(const std::string& path) {
  FileOperationQueue::AddTaskToList(
      std::make_shared<FileOperation>(FileData(path, std::string(), nullptr), [](FileData& data) {
        std::error_code ignored;
        std::filesystem::remove(data.path, ignored);
        // A file that is already gone needs no removal, so the outcome of the remove does not
        // matter here.
        data.code = FileTaskCode::Success;
      }));
}

// Stops a std::exception from the callback here, so that DownloadRoutine still goes on to take its
// URL off the list.
void Deliver(const SubscriptionImageLoader::TextureCallback& callback, SubscriptionImageLoader::Texture texture) {
  if (!callback) return;
  try {
    callback(std::move(texture));
  } catch (const std::exception& e) {
    Log().Error(std::string("SubscriptionImageLoader: a picture's callback failed: ") + e.what());
  }
}

}  // namespace

void SubscriptionImageLoader::OnCreate() {
  // A second copy must leave before the lines below, or it would take over the handle while the
  // first copy's routines still run.
  if (instance && instance.get() != this) {
    engine::RemoveImmediate(&object());
    return;
  }
  // Detached first, so that a parent removed with its scene does not take the loader along.
  object().SetParent(nullptr);
  engine::KeepAcrossLoads(&object());
  instance = HandleAs<SubscriptionImageLoader>();
}

void SubscriptionImageLoader::OnRemoved() {
  // A duplicate removed by OnCreate comes through here too, and must leave the live copy's handle
  // and list alone.
  if (instance.get() != this) return;
  // The list is emptied along with the handle: a URL left in it would keep every later request for
  // that URL waiting, since no routine remains to remove it.
  instance.reset();
  // The requests' routines end with the component.
  loading_images.clear();
}

// Relies on OnCreate running inside AddComponent: that is what fills the handle returned at the
// end. Without a current engine there is nothing to hold the object, and callers must handle the
// null.
SubscriptionImageLoader* SubscriptionImageLoader::Live() {
  if (instance) return instance.get();
  if (!engine::Engine::HasCurrent()) return nullptr;
  auto holder = engine::Object::Create("SubscriptionImageLoader");
  holder->AddComponent<SubscriptionImageLoader>();
  return instance.get();
}

bool SubscriptionImageLoader::IsLoading(const std::string& url) {
  return std::find(loading_images.begin(), loading_images.end(), url) != loading_images.end();
}

// Two requests of one frame may both have added the URL: each removes its own entry.
void SubscriptionImageLoader::StopLoading(const std::string& url) {
  auto it = std::find(loading_images.begin(), loading_images.end(), url);
  if (it != loading_images.end()) loading_images.erase(it);
}

bool SubscriptionImageLoader::IsWebUrl(const std::string& url) {
  std::string scheme = url.substr(0, std::min<std::size_t>(url.size(), 8));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return scheme.rfind("http://", 0) == 0 || scheme.rfind("https://", 0) == 0;
}

std::string SubscriptionImageLoader::GetFileName(const std::string& url) {
  if (url.empty()) return "0.png";
  // Changing the encoding, the hash or the mixing below gives every URL a new name, and files
  // already on disk would no longer be found.
  const std::string utf16 = Utf8Text::ToUtf16LE(url);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(utf16.data(), utf16.size(), digest, &length, EVP_sha256(), nullptr);
  // Going from the highest byte down puts the first byte lowest, whatever the machine's byte
  // order: bytes 1, 2 and then six zeros give 1 + 2 * 256 = 513. The largest offset used, 24, ends
  // at byte 31, the last one SHA-256 fills.
  const auto word = [&digest](int offset) {
    std::uint64_t value = 0;
    for (int i = 7; i >= 0; --i) value = (value << 8) | digest[offset + i];
    return value;
  };
  // The cast can make the number negative, so a file name may begin with a minus sign.
  const auto mixed = static_cast<std::int64_t>(word(0) ^ word(8) ^ word(24));
  return std::to_string(mixed) + ".png";
}

std::string SubscriptionImageLoader::GetFilePath(const std::string& url, const std::string& folder_name) {
  return engine::GetApplication().persistentDataPath + "/" + folder_name + "/" + GetFileName(url);
}

bool SubscriptionImageLoader::CachedTextureExists(const std::string& url, const std::string& folder_name) {
  // With the error code the check does not throw; a path that cannot be examined counts as not
  // cached. A true answer says only that a file is there, not that it decodes.
  std::error_code ignored;
  return std::filesystem::exists(GetFilePath(url, folder_name), ignored);
}

void SubscriptionImageLoader::GetTextureAsync(const std::string& url, TextureCallback callback,
                                              const std::string& folder_name, bool force_update) {
  // The refusals come before Live(), so a request that cannot succeed creates no loader object.
  // They call back within this call, whereas a routine may call back in a later frame, so callers
  // must cope with both.
  if (!callback) return;
  if (url.empty()) {
    Deliver(callback, nullptr);
    return;
  }
  if (!IsWebUrl(url)) {
    Log().Warning("SubscriptionImageLoader.GetTextureAsync: not an http(s) address, ignored: " + url);
    Deliver(callback, nullptr);
    return;
  }
  SubscriptionImageLoader* live = Live();
  if (!live) {
    Deliver(callback, nullptr);
    return;
  }
  const std::string path = GetFilePath(url, folder_name);
  if (force_update || !CachedTextureExists(url, folder_name))
    live->StartRoutine(live->DownloadRoutine(url, path, std::move(callback)));
  else
    live->StartRoutine(live->ReadRoutine(url, path, std::move(callback)));
}

void SubscriptionImageLoader::PreloadTexture(const std::string& url, const std::string& folder_name) {
  // A URL already in the list is skipped rather than waited for, since nobody is waiting for a
  // texture from here.
  if (url.empty() || IsLoading(url) || CachedTextureExists(url, folder_name)) return;
  if (!IsWebUrl(url)) {
    Log().Warning("SubscriptionImageLoader.PreloadTexture: not an http(s) address, ignored: " + url);
    return;
  }
  SubscriptionImageLoader* live = Live();
  if (!live) return;
  // Only the disk copy is wanted.
  live->StartRoutine(live->DownloadRoutine(url, GetFilePath(url, folder_name), [](Texture) {}));
}

// Blocks the calling thread for the read and the decoding, and does not look at loading_images.
SubscriptionImageLoader::Texture SubscriptionImageLoader::GetCachedImage(const std::string& url,
                                                                         const std::string& folder_name) {
  if (!CachedTextureExists(url, folder_name)) return nullptr;
  const std::string path = GetFilePath(url, folder_name);
  std::string bytes;
  // If the file vanished after the check, the bytes stay empty, the decoding fails and the caller
  // gets null.
  engine::DurableFile::Read(path, bytes);
  Decoded decoded = Decode(Bytes(bytes));
  if (!decoded.ok) {
    Log().Warning("Could not read texture: " + decoded.error);
    QueueDelete(path);
    return nullptr;
  }
  auto texture = MakeTexture(std::move(decoded.image), url);
  texture->Apply(true);
  return texture;
}

// Needs the texels, so it must be called before Apply(true) on the same texture.
void SubscriptionImageLoader::SaveFile(const std::string& path, const engine::Texture2D& texture) {
  // Within a frame's budget: the picture may be large and this runs on the main thread.
  std::string error;
  const std::vector<std::uint8_t> png =
      engine::PngCodec::EncodeFast(texture.texels(), texture.format() == engine::TextureFormat::RGBA8, error);
  if (png.empty()) {
    Log().Warning("SubscriptionImageLoader.SaveFile: " + error);
    return;
  }
  // The write replaces the file through a temporary one, after any earlier operation of the path, so
  // a reader never meets half a picture. Nothing waits for it.
  FileOperationQueue::AddTaskToList(
      std::make_shared<FileOperation>(FileData(path, std::string(png.begin(), png.end()), nullptr), [](FileData& data) {
        const auto folder = std::filesystem::path(data.path).parent_path();
        // The first picture of a folder finds no folder yet. The write is tried only once the
        // folder is there.
        auto status = engine::DurableFile::CreateFolders(folder);
        if (status) status = engine::DurableFile::Write(data.path, data.contents);
        data.code = status ? FileTaskCode::Success : FileTaskCode::Error;
        // Frees the encoded picture now, even if the operation object is held longer.
        data.contents.clear();
      }));
}

// The parameters are taken by value because the routine runs on after the caller's strings are
// gone.
engine::Routine SubscriptionImageLoader::DownloadRoutine(std::string url, std::string path, TextureCallback callback) {
  // A running download or read of the URL is waited for; each question is followed by a frame.
  for (;;) {
    // Asked before the frame's wait and acted on after it: busy in frame 5 and free in frame 6
    // means going on in frame 7. Even a free URL costs one frame.
    const bool busy = IsLoading(url);
    co_await engine::WaitFrame{};
    if (!busy) break;
  }
  // Another request wrote the file meanwhile.
  std::error_code ignored;
  if (std::filesystem::exists(path, ignored)) {
    // The URL must not be in the list yet on this routine's behalf, or ReadRoutine would wait for
    // an entry that only its own caller could remove.
    co_await ReadRoutine(std::move(url), std::move(path), std::move(callback));
    co_return;
  }
  // From here to StopLoading there must be no early return, or the URL would stay busy.
  loading_images.push_back(url);
  const auto request = engine::Engine::Current().http().Get(url);
  while (!request->isDone()) co_await engine::WaitFrame{};
  Texture texture;
  if (request->result() == engine::HttpResult::Success) {
    // Decoding a large picture would stall a frame, so it runs on a worker.
    auto decoding = engine::RunTask(FileOperationQueue::Workers(),
                                    [data = request->data()] { return std::make_shared<Decoded>(Decode(data)); });
    while (!decoding.IsDone()) co_await engine::WaitFrame{};
    // Null when the task itself failed; the warning then takes the task's error instead of the
    // decoder's.
    const std::shared_ptr<Decoded> decoded = decoding.ResultOr(nullptr);
    if (decoded && decoded->ok) {
      texture = MakeTexture(std::move(decoded->image), url);
      // Encoded while the texels can still be read; Apply(true) on the next line ends that.
      SaveFile(path, *texture);
      texture->Apply(true);
    } else {
      Log().Warning("SubscriptionImageLoader.DownloadRoutine: the picture cannot be read: " +
                    (decoded ? decoded->error : decoding.Error()));
    }
  } else {
    Log().Warning("SubscriptionImageLoader.DownloadRoutine: " + request->error());
  }
  // Runs after failures too, with a null texture, so the requester is not left waiting.
  Deliver(callback, std::move(texture));
  StopLoading(url);
}

engine::Routine SubscriptionImageLoader::ReadRoutine(std::string url, std::string path, TextureCallback callback) {
  while (IsLoading(url)) co_await engine::WaitFrame{};
  // Nothing suspends between the last look at the list and this entry, so two reads of one URL
  // cannot both get past the wait.
  loading_images.push_back(url);
  // Shared with the worker's operation, so the result stays valid for it even if this routine ends
  // first. The routine reads it only after the finished flag, whose acquire load keeps those reads
  // from moving ahead of it.
  auto decoded = std::make_shared<Decoded>();
  auto operation = std::make_shared<FileOperation>(FileData(path, std::string(), nullptr), [decoded](FileData& data) {
    // A file gone missing reads as no bytes.
    std::string bytes;
    engine::DurableFile::Read(data.path, bytes);
    *decoded = Decode(Bytes(bytes));
    // A file that holds no picture is dropped, so the next request downloads it again.
    if (!decoded->ok) {
      std::error_code ignored;
      std::filesystem::remove(data.path, ignored);
    }
    // Success means only that the operation ran; whether there is a picture is told by
    // decoded->ok.
    data.code = FileTaskCode::Success;
  });
  FileOperationQueue::AddTaskToList(operation);
  while (!operation->finished.load(std::memory_order_acquire)) co_await engine::WaitFrame{};
  Texture texture;
  if (operation->data.code == FileTaskCode::Success) {
    if (decoded->ok) {
      // Named by its file path, while the other two ways of getting a texture name it by its URL.
      texture = MakeTexture(std::move(decoded->image), path);
      texture->Apply(true);
    } else {
      Log().Warning("Could not read texture: " + decoded->error);
    }
  }
  // Removed before the callback, so a callback that asks for the same URL again finds it free.
  StopLoading(url);
  Deliver(callback, std::move(texture));
}

// Forgets the live copy without removing its object.
void SubscriptionImageLoader::ResetForTests() {
  instance.reset();
  loading_images.clear();
}

}  // namespace Kestrova::Subscription::Catalogue
