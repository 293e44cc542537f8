/*
 * Gives photo gallery tests a complete small game: prefabs and animator controllers written as
 * resources, a scene built from JSON, and photo files on disk. SetUp writes the resources,
 * OpenScene then loads the scene and finds the gallery, and only after that can Cards be used.
 * SavePhoto and Block supply the content, as image files and as coloured shapes in the world.
 */
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "animation/photo_gallery.h"
#include "engine/application.h"
#include "engine/engine_fixture.h"
#include "engine/math/color32.h"
#include "engine/render/png_codec.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture2d.h"
#include "engine/screen.h"

// A scene with a photo gallery whose strip sits in "Canvas", on a 2048 × 1536 screen. The main
// camera carries `templateType` with scene id "12"; cards are 300 wide.
class PhotoGalleryFixture : public EngineTest {
 protected:
  // The resources are written before any scene is loaded, because the scene refers to them by
  // path, such as "Photo/Card" for the card prefab.
  void SetUp() override {
    EngineTest::SetUp();
    engine->screen().width = 2048;
    engine->screen().height = 1536;
    // The references tie the card together by id: the card points to its "photo" image, and the
    // delete button points back to the card.
    game.Write("game/resources/Photo/Card.prefab.json", R"({"name": "card", "id": "card",
      "components": [{"type": "RectTransform", "sizeDelta": [300, 300]}, {"type": "Image"},
        {"type": "Animator", "controller": "Photo/Card"},
        {"type": "PhotoGalleryCard", "image": {"ref": "photo", "type": "Image"}, "flashlights": "Photo/Flash"}],
      "children": [{"name": "photo", "id": "photo", "components": [{"type": "RectTransform", "sizeDelta": [280, 280]}, {"type": "Image"}]},
        {"name": "delete", "components": [{"type": "RectTransform", "sizeDelta": [60, 60]}, {"type": "Image"},
          {"type": "PhotoRemoveBtn", "photoCard": {"ref": "card", "type": "PhotoGalleryCard"}}]}]})");
    game.Write("game/resources/Photo/Flash.prefab.json", R"({"name": "flash"})");
    game.Write(
        "game/resources/Photo/Card.controller.json",
        R"({"defaultState": "idle", "states": [{"name": "idle", "loop": true}, {"name": "photo_object_take_photo", "length": 2.6}]})");
    game.Write(
        "game/resources/Photo/Gallery.controller.json",
        R"({"defaultState": "idle", "states": [{"name": "idle", "loop": true}, {"name": "photo_gallery_fade_out", "length": 0.5}]})");
  }

  // `extra` adds objects (a leading comma included); `galleryFields` adds fields to the gallery.
  void OpenScene(const std::string& templateType = "Template49", const std::string& extra = "",
                 const std::string& galleryFields = "") {
    // The text is spliced together, so `galleryFields` needs a leading comma just like `extra`: it
    // lands directly after the value of "photoCardObj". With orthographic size 5, the 1536 pixels
    // of screen height show 10 world units, about 154 pixels per unit.
    WriteScene("Photos", R"([
      {"name": "camera", "tag": "MainCamera", "position": [0, 0, -10],
       "components": [{"type": "Camera", "orthographicSize": 5}, {"type": ")" +
                             templateType + R"(", "sceneID": "12"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "view", "id": "view", "components": [{"type": "RectTransform", "sizeDelta": [1000, 580]},
          {"type": "ScrollRect", "content": {"ref": "strip", "type": "RectTransform"}, "vertical": false}],
         "children": [{"name": "strip", "id": "strip", "components": [{"type": "RectTransform", "sizeDelta": [1000, 580]}]}]}]},
      {"name": "mask", "id": "mask", "components": [{"type": "SpriteRenderer"}]},
      {"name": "gallery", "components": [{"type": "Animator", "controller": "Photo/Gallery"},
        {"type": "PhotoGallery", "scrollView": {"ref": "view", "type": "RectTransform"},
         "cont": {"ref": "strip", "type": "RectTransform"}, "bgMask": {"ref": "mask", "type": "SpriteRenderer"},
         "photoCardObj": "Photo/Card")" +
                             galleryFields + R"(}]})" + extra + "]");
    engine->scenes().LoadScene("Photos");
    // The gallery is looked up only after two frames, when the scene has been loaded and its
    // objects have begun to run.
    Frames(2);
    gallery = engine->FindComponentOfType<PhotoGallery>();
    // A failed assertion leaves only this function, not the test that called it.
    ASSERT_NE(gallery, nullptr);
  }

  std::filesystem::path PhotosFolder() const {
    return std::filesystem::path(engine->application().persistentDataPath) / "all_photos";
  }

  // A PNG of `size` × `size` pixels of one colour into all_photos/<folder>/<name>.
  std::filesystem::path SavePhoto(const std::string& folder, const std::string& name, int size = 4,
                                  engine::Color32 colour = {10, 20, 30, 255}) const {
    // One flat colour makes a photo easy to recognise by any single pixel.
    engine::Texture2D texture(size, size);
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) texture.SetPixel32(x, y, colour);
    const std::vector<std::uint8_t> png = texture.EncodeToPNG();
    const std::filesystem::path file = PhotosFolder() / folder / name;
    // Opening a file for writing does not create missing folders, so they are made first.
    std::filesystem::create_directories(file.parent_path());
    // Binary mode keeps the PNG bytes from being translated on platforms that alter line ends. The
    // temporary stream is closed at the end of the statement, so the file is complete when its
    // path is returned.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
    return file;
  }

  // An object drawing a `width` × `height` unit block of one colour at world (x, y).
  engine::Object& Block(const std::string& name, float x, float y, engine::Color32 colour, float width = 1,
                        float height = 1, engine::Object* parent = nullptr) {
    engine::Object& o = *engine::Object::Create(name, parent);
    auto texture = std::make_shared<engine::Texture2D>(1, 1);
    texture->SetPixel32(0, 0, colour);
    texture->Apply();
    auto* renderer = o.AddComponent<engine::SpriteRenderer>();
    // One pixel at one pixel per unit makes a sprite of exactly 1 × 1 unit, centred on its pivot.
    // The scale set below is therefore the size in units: width 3 gives a block reaching 1.5 to
    // each side of x.
    renderer->sprite = engine::Sprite::Create(texture, engine::Rect(0, 0, 1, 1), engine::Vector2(0.5f, 0.5f), 1);
    o.transform().SetPosition(engine::Vector3(x, y, 0));
    // The scale is local while the position is in world space, so a scaled parent changes the size
    // of the block but not its place.
    o.transform().SetLocalScale(engine::Vector3(width, height, 1));
    return o;
  }

  // Returns the cards in the gallery's own order and leaves out handles whose card is gone, so the
  // result can be shorter than `photos`. The pointers are good only until a card is removed.
  std::vector<PhotoGalleryCard*> Cards() const {
    std::vector<PhotoGalleryCard*> out;
    for (const auto& h : gallery->photos)
      if (h.get()) out.push_back(h.get());
    return out;
  }

  // Null until OpenScene has run; the scene owns the component, not the fixture.
  PhotoGallery* gallery = nullptr;
};
