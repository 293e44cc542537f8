/*
 * Runs the picture loader against a loopback HTTP server and a real cache folder. A picture is
 * downloaded, stored as PNG under a name worked out from its address, and read from disk at the
 * next request. Request starts a load and hands back a record that the callback fills, and Fetch
 * also steps frames until the answer is there. The server's request count tells a download from a
 * disk read, and the static list loading_images must be empty again once the loads have ended.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogue_pictures_fixture.h"
#include "engine/render/png_codec.h"
#include "engine/render/texture2d.h"

namespace {

using Texture = std::shared_ptr<engine::Texture2D>;

class SubscriptionImageLoaderTest : public CataloguePicturesTest {
 protected:
  // A request's answer once it has come.
  struct Answered {
    // Tells an answer of no picture from no answer yet, as the texture is null in both cases.
    bool called = false;
    Texture texture;
  };
  std::shared_ptr<Answered> Request(const std::string& url, bool force = false) {
    // The callback holds its own share of the record, so it may run long after this method has
    // returned.
    auto answered = std::make_shared<Answered>();
    SubscriptionImageLoader::GetTextureAsync(
        url,
        [answered](Texture texture) {
          answered->called = true;
          answered->texture = std::move(texture);
        },
        SubscriptionGameData::FOLDER_NAME, force);
    return answered;
  }
  std::shared_ptr<Answered> Fetch(const std::string& url) {
    auto answered = Request(url);
    EXPECT_TRUE(StepUntil([&] { return answered->called; })) << url;
    return answered;
  }
  // Gives nothing when the bytes do not decode, so a result proves that a cache file is a complete
  // PNG and not, say, the JPEG that was downloaded.
  static std::optional<engine::PngImage> DecodedPng(const std::string& bytes) {
    engine::PngImage image;
    std::string error;
    if (!engine::PngCodec::Decode({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, image, error))
      return std::nullopt;
    return image;
  }
};

TEST_F(SubscriptionImageLoaderTest, FileNamesAreTheXorOfTheUrlsDigestWords) {
  struct Case {
    std::string url;
    std::string name;
  };
  // The names are fixed literals because they tie addresses to files already on disk: a change to
  // the hashing or the text encoding would orphan every cached picture. The number is signed,
  // hence the leading minus in the first one.
  const Case cases[] = {
      {"abc", "-173450430466873266.png"},
      {"", "0.png"},
      // Hashed as UTF-16: a two-unit and a surrogate-pair character.
      {"https://pictures.test/\xC3\xA9/\xF0\x9F\x8E\xB2.png", "2766791239190014984.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(SubscriptionImageLoader::GetFileName(c.url), c.name);
    EXPECT_EQ(SubscriptionImageLoader::GetFilePath(c.url, "Folder"),
              engine->application().persistentDataPath + "/Folder/" + c.name);
  }
}

TEST_F(SubscriptionImageLoaderTest, EmptyAndNonWebAddressesAreAnsweredWithNoneAtOnce) {
  WriteCacheFile("", Png(Plain(2, 2, {1, 2, 3})));  // a "0.png" that must not be read
  for (const std::string url : {"", "file:///etc/hostname", "ftp://127.0.0.1/a.png", "javascript:alert(1)"}) {
    SCOPED_TRACE(url);
    const auto answered = Request(url);
    // No frame has been stepped, so the callback must have run inside the request itself.
    EXPECT_TRUE(answered->called);
    EXPECT_EQ(answered->texture, nullptr);
    SubscriptionImageLoader::PreloadTexture(url, SubscriptionGameData::FOLDER_NAME);
    EXPECT_TRUE(SubscriptionImageLoader::loading_images.empty());
  }
  // The three non-web addresses are each reported twice, by the request and by the preload. The
  // empty one is turned away without a log entry.
  EXPECT_EQ(CountLogged("not an http(s) address, ignored"), 6);
  // Gives a load that was started by mistake a few frames to leave a file behind. Only the planted
  // one may be in the folder.
  for (int i = 0; i < 5; ++i) Step();
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(CacheFolder()))
    files.push_back(entry.path().filename().string());
  EXPECT_EQ(files, std::vector<std::string>{"0.png"});
}

TEST_F(SubscriptionImageLoaderTest, AJpegIsCachedAsPngAndThenReadFromDisk) {
  for (const bool gray : {false, true}) {
    SCOPED_TRACE(gray ? "gray" : "colour");
    const std::string name = gray ? "gray.jpg" : "colour.jpg";
    const engine::Color32 colour = gray ? engine::Color32{90, 90, 90} : engine::Color32{200, 40, 10};
    Serve(name, {200, Jpeg(Plain(16, 8, colour), gray), "image/jpeg"});
    const std::string url = Url(name);

    const auto downloaded = Fetch(url);
    ASSERT_NE(downloaded->texture, nullptr);
    EXPECT_EQ(downloaded->texture->width(), 16);
    EXPECT_EQ(downloaded->texture->height(), 8);
    EXPECT_EQ(downloaded->texture->name, url);
    EXPECT_EQ(downloaded->texture->wrapMode, engine::TextureWrapMode::Clamp);
    EXPECT_FALSE(downloaded->texture->isReadable());
    const engine::Color32 got = downloaded->texture->texels().At(3, 5);
    // JPEG loses a little colour, so the downloaded pixels are compared with a tolerance of 3.
    EXPECT_NEAR(got.r, colour.r, 3);
    EXPECT_NEAR(got.g, colour.g, 3);
    EXPECT_NEAR(got.b, colour.b, 3);

    const auto cached = DecodedPng(CacheFile(url));
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->pixels.width, 16);
    // PNG is lossless, so from here on the pixels must match exactly.
    EXPECT_EQ(cached->pixels.pixels, downloaded->texture->texels().pixels);

    const auto read = Fetch(url);
    ASSERT_NE(read->texture, nullptr);
    // The name shows where a texture came from: the address after a download, the cache path after
    // the routine has read it from disk. The request count staying at 1 confirms that the server
    // was not asked again.
    EXPECT_EQ(read->texture->name, CachePath(url));
    EXPECT_EQ(read->texture->texels().pixels, downloaded->texture->texels().pixels);
    EXPECT_EQ(Requests(name), 1);

    // The synchronous read gives the same picture, named after the URL.
    const auto now = SubscriptionImageLoader::GetCachedImage(url, SubscriptionGameData::FOLDER_NAME);
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->name, url);
    EXPECT_EQ(now->texels().pixels, downloaded->texture->texels().pixels);
    EXPECT_TRUE(SubscriptionImageLoader::loading_images.empty());
  }
  EXPECT_EQ(SubscriptionImageLoader::GetCachedImage(Url("never.png"), SubscriptionGameData::FOLDER_NAME), nullptr);
}

TEST_F(SubscriptionImageLoaderTest, AFailedDownloadWritesNothingAndIsTriedAgainNextTime) {
  struct Case {
    const char* label;
    std::string url;
    // Without an answer nothing is served under the name, so the request meets either the server's
    // own reply for an unknown picture or a closed port.
    std::optional<Answer> answer;
    bool counted = true;  // the request reaches the test's server
  };
  const Case cases[] = {
      {"not found", Url("missing.png"), std::nullopt},
      {"server error", Url("broken.png"), Answer{500, "oops", "text/plain"}},
      {"no picture in the answer", Url("text.png"), Answer{200, "<html>no picture</html>", "text/html"}},
      {"nobody listening",
       "http://127.0.0.1:" + std::to_string(test_support::LoopbackHttpServer::ClosedPort()) + "/pictures/a.png",
       std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The part after the last slash is the name the server counts by, such as "missing.png".
    const std::string name = c.url.substr(c.url.rfind('/') + 1);
    if (c.answer) Serve(name, *c.answer);
    const int before = Requests(name);
    // A failure must not be remembered: the second attempt has to reach the server too, taking the
    // count to before + 2.
    for (int attempt = 1; attempt <= 2; ++attempt) {
      const auto answered = Fetch(c.url);
      EXPECT_EQ(answered->texture, nullptr);
      EXPECT_EQ(CacheFile(c.url), "");
      if (c.counted) {
        EXPECT_EQ(Requests(name), before + attempt);
      }
    }
  }
  EXPECT_TRUE(SubscriptionImageLoader::loading_images.empty());
}

TEST_F(SubscriptionImageLoaderTest, TwoRequestsInOneFrameBothDownloadAndBothGetThePicture) {
  Serve("twice.png", {200, Png(Plain(4, 4, {0, 128, 255}))});
  // Both requests start before any frame is stepped, and neither waits for the other, so two
  // downloads are expected. Both write the same cache file, which must still decode afterwards.
  const auto first = Request(Url("twice.png"));
  const auto second = Request(Url("twice.png"));
  ASSERT_TRUE(StepUntil([&] { return first->called && second->called; }));
  ASSERT_NE(first->texture, nullptr);
  ASSERT_NE(second->texture, nullptr);
  EXPECT_EQ(Requests("twice.png"), 2);
  ASSERT_TRUE(DecodedPng(CacheFile(Url("twice.png"))));
  EXPECT_TRUE(SubscriptionImageLoader::loading_images.empty());
}

TEST_F(SubscriptionImageLoaderTest, ARequestOrAPreloadDuringADownloadWaitsForIt) {
  Serve("slow.png", {200, Png(Plain(4, 4, {9, 9, 9})), "image/png", 300});
  const std::string url = Url("slow.png");
  const auto first = Request(url);
  // Once the server has seen the request the address is listed as loading, so the preload and the
  // second request below fall within the download.
  ASSERT_TRUE(StepUntil([&] { return Requests("slow.png") == 1; }));
  EXPECT_EQ(SubscriptionImageLoader::loading_images, std::vector<std::string>{url});

  SubscriptionImageLoader::PreloadTexture(url, SubscriptionGameData::FOLDER_NAME);
  const auto second = Request(url);
  bool secondBeforeFirst = false;
  ASSERT_TRUE(StepUntil([&] {
    // The order has to be watched during the loop, since after it both have been answered and the
    // order can no longer be seen.
    if (second->called && !first->called) secondBeforeFirst = true;
    return first->called && second->called;
  }));
  EXPECT_FALSE(secondBeforeFirst);
  ASSERT_NE(first->texture, nullptr);
  ASSERT_NE(second->texture, nullptr);
  // The second reads the file the first wrote, or downloads once more when that write had not
  // reached the disk yet; the preload never downloads.
  EXPECT_GE(Requests("slow.png"), 1);
  EXPECT_LE(Requests("slow.png"), 2);
  // A few more frames would bring out a download started late by the preload.
  for (int i = 0; i < 5; ++i) Step();
  EXPECT_LE(Requests("slow.png"), 2);
  EXPECT_TRUE(SubscriptionImageLoader::loading_images.empty());

  // A cached picture is not preloaded again.
  const int before = Requests("slow.png");
  SubscriptionImageLoader::PreloadTexture(url, SubscriptionGameData::FOLDER_NAME);
  for (int i = 0; i < 5; ++i) Step();
  EXPECT_EQ(Requests("slow.png"), before);
}

TEST_F(SubscriptionImageLoaderTest, ACacheFileThatIsNoPictureIsDeletedAndDownloadedAgain) {
  Serve("damaged.png", {200, Png(Plain(4, 2, {1, 200, 3}))});
  const std::string url = Url("damaged.png");
  // A PNG begins with an 8-byte signature and a 25-byte header chunk, so a cut at 30 bytes leaves
  // a file that starts like a picture but cannot be decoded.
  const std::string damaged = Png(Plain(4, 2, {1, 200, 3})).substr(0, 30);

  // The read routine and the synchronous read alike.
  for (const bool synchronous : {false, true}) {
    SCOPED_TRACE(synchronous ? "synchronous" : "routine");
    // The first pass ends with a good file in the cache, which is cleared away before the damaged
    // one is planted again.
    std::filesystem::remove(CachePath(url));
    WriteCacheFile(url, damaged);
    const int before = Requests("damaged.png");
    if (synchronous) {
      EXPECT_EQ(SubscriptionImageLoader::GetCachedImage(url, SubscriptionGameData::FOLDER_NAME), nullptr);
    } else {
      // The request that finds the damaged file answers with no picture and does not go on to
      // download. Deleting the file is what lets the next request fetch it afresh.
      EXPECT_EQ(Fetch(url)->texture, nullptr);
      EXPECT_EQ(Requests("damaged.png"), before);
    }
    EXPECT_EQ(CacheFile(url), "");
    // Checked as well as the contents, because an empty text alone could also come from an empty
    // file.
    EXPECT_FALSE(std::filesystem::exists(CachePath(url)));

    const auto again = Fetch(url);
    ASSERT_NE(again->texture, nullptr);
    EXPECT_EQ(Requests("damaged.png"), before + 1);
    EXPECT_TRUE(DecodedPng(CacheFile(url)));
  }
  EXPECT_EQ(CountLogged("Could not read texture: "), 2);
}

}  // namespace
