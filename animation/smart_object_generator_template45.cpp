/*
 * Renders the items of a play object into one transparent PNG and stores how far their centre lies
 * from the object. GenerateSmart gathers the items under a generator object, CalculateLocalBounds
 * measures them, GenerateSmartObj renders them over black and over white, RebuildAlpha recovers
 * the transparency and SaveToFile writes the result. The steps hand data on through members such
 * as smartObject, renderCamera, smartBounds and combinedBounds, so they depend on this order.
 * Errors are thrown inside the steps and caught in GenerateSmart.
 */
#include "animation/smart_object_generator_template45.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "core/math_utils.h"
#include "core/saved_data.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/application.h"
#include "engine/component_registry.h"
#include "engine/culture_info.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/number_formatter.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/graphics_device.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite_renderer.h"
#include "engine/screen.h"
#include "engine/transform.h"

ENGINE_REGISTER_COMPONENT(SmartObjectGeneratorTemplate45);

namespace {

namespace fs = std::filesystem;

// Nearest integer, halves to the even one.
int RoundEven(float v) { return static_cast<int>(std::nearbyint(v)); }

std::string OffsetKey(int id, const char* axis) { return "resource_" + std::to_string(id) + "_offset_" + axis; }

float StoredOffset(int id, const char* axis) {
  const std::string key = OffsetKey(id, axis);
  // An object whose offset was not stored counts as having none.
  if (!Kestrova::SavedData::HasKey(key)) return 0;
  return Kestrova::MathUtils::ParseFloat(Kestrova::SavedData::GetString(key, ""), 0);
}

// Writes to a neighbouring ".part" file and renames it, so a failed write does not leave half a
// picture under the final name. Failures are thrown after an attempt to remove the partial file.
void WriteFile(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
  fs::create_directories(file.parent_path());
  const fs::path part = file.string() + ".part";
  {
    // The enclosing block closes the stream before the rename, which some platforms refuse for an
    // open file.
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Flushed before the check, since buffered bytes may fail to reach the disk after write has
    // returned.
    out.flush();
    if (!out) {
      std::error_code ignored;
      // The error code overload keeps a failed removal from throwing in place of the error
      // reported below.
      fs::remove(part, ignored);
      throw std::runtime_error("cannot write " + part.string());
    }
  }
  std::error_code ec;
  fs::rename(part, file, ec);
  if (ec) {
    fs::remove(part, ec);
    throw std::runtime_error("cannot put the picture in place: " + file.string());
  }
}

engine::Renderer* OwnRenderer(engine::Object& o) {
  if (auto* sprite = o.GetComponent<engine::SpriteRenderer>()) return sprite;
  return o.GetComponent<engine::Renderer>();
}

}  // namespace

std::string SmartObjectGeneratorTemplate45::SmartFolder() {
  return engine::Engine::Current().application().persistentDataPath + "/smart/";
}

std::vector<engine::Color32> SmartObjectGeneratorTemplate45::RebuildAlpha(const std::vector<engine::Color32>& black,
                                                                          const std::vector<engine::Color32>& white) {
  // In bytes the rule is exact: alpha × 255 = A = black.r - white.r + 255 (0 to 510), and a colour
  // channel c gives c / A × 255; both are clamped to 255 and rounded. The factors 255 / A come from a
  // table, so a pixel costs three multiplications.
  static const std::array<float, 511> factor = [] {
    std::array<float, 511> f{};
    // Starts at 1 to avoid dividing by zero; entry 0 keeps its initial 0.
    for (int a = 1; a < 511; ++a) f[static_cast<std::size_t>(a)] = 255.0f / static_cast<float>(a);
    return f;
  }();
  // If the sizes differ, just the common part is computed, and the rest of the output, which has
  // the size of black, stays transparent.
  const std::size_t n = std::min(black.size(), white.size());
  std::vector<engine::Color32> out(black.size(), engine::Color32(0, 0, 0, 0));
  // Adding 0.5 before the cast rounds to nearest, and the cap keeps the value within a byte.
  const auto channel = [](float v) { return static_cast<std::uint8_t>(std::min(v + 0.5f, 255.0f)); };
  engine::Color32* dst = out.data();
  const engine::Color32* k = black.data();
  const engine::Color32* wt = white.data();
  for (std::size_t i = 0; i < n; ++i) {
    // A of 0 (a pixel nothing covers) has the factor 0: (0, 0, 0, 0).
    const int a = static_cast<int>(k[i].r) - static_cast<int>(wt[i].r) + 255;
    // Red alone decides the alpha. Pure red at alpha 128 reads 128 over black and 255 over white,
    // so a = 128, and 128 × 255 / 128 restores the full red of 255.
    const float f = factor[static_cast<std::size_t>(a)];
    dst[i] = engine::Color32(channel(k[i].r * f), channel(k[i].g * f), channel(k[i].b * f),
                             static_cast<std::uint8_t>(std::min(a, 255)));
  }
  return out;
}

void SmartObjectGeneratorTemplate45::GenerateSmart(const engine::Handle<Vantor::PlayObj>& sObj,
                                                   const std::vector<engine::Handle<engine::Object>>& objects) {
  try {
    smartObject = sObj;
    Vantor::PlayObj* smart = smartObject.get();
    if (!smart) throw std::runtime_error("the smart object is gone");
    if (objects.empty()) {
      SaveEmpty();
      return;
    }
    // Cancels the screen height: multiplied by it again in GenerateSmartObj, this makes the target
    // 2 × default_height tall on any screen, with the width following the screen's proportions.
    multipler = (static_cast<float>(default_height) / static_cast<float>(engine::GetScreen().height)) * 2;
    auto* camera = object().GetComponent<engine::Camera>();
    if (!camera) camera = object().AddComponent<engine::Camera>();
    renderCamera = camera->HandleAs<engine::Camera>();
    camera->SetEnabled(true);
    // A provisional size; GenerateSmartObj replaces it once the picture height is known.
    camera->orthographicSize = 3.84f;
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = engine::Color(0, 0, 0, 0);

    engine::Handle<engine::Object> generatorHandle = engine::Object::Create("smartGenerator");
    engine::Object& generator = *generatorHandle;
    // Placed on the object before measuring, because CalculateLocalBounds subtracts the
    // generator's position to get the offset from the object.
    generator.transform().SetPosition(smart->transform().position());
    const auto listed = [&](const engine::Object* o) {
      return std::any_of(objects.begin(), objects.end(), [o](const auto& h) { return h.get() == o; });
    };
    // An item whose parent is also listed stays under that parent, which keeps nested items
    // together; the others move to the generator.
    for (const auto& handle : objects)
      if (engine::Object* item = handle.get(); item && (!item->parent() || !listed(item->parent())))
        item->SetParent(&generator, true);

    const engine::Vector3 e = smart->transform().eulerAngles();
    const engine::Vector3 s = smart->transform().localScale();
    // Walks two levels down from the generator. The render camera draws just RENDER_LAYER, so this
    // call decides what appears in the picture, and a second one after the render moves the items
    // to ITEMS_LAYER.
    const auto putOnLayer = [&](int layer) {
      for (const auto& child : generator.children()) {
        child->SetLayer(layer);
        if (auto* item = child->GetComponent<Vantor::PlayObj>()) item->SetEnabled(false);
        for (const auto& grandchild : child->children()) grandchild->SetLayer(layer);
      }
    };
    putOnLayer(RENDER_LAYER);
    for (const auto& handle : objects) {
      engine::Object* item = handle.get();
      if (!item || item->activeSelf()) continue;
      item->SetActive(true);
      // An item that was inactive is switched on without its own renderer, so it does not appear
      // in the picture itself.
      if (engine::Renderer* own = OwnRenderer(*item)) own->SetEnabled(false);
    }
    const engine::Vector3 g = generator.transform().localScale();
    // Undoes the object's scale and halves the result: a generator scale of 1 and an object scale
    // of 2 give 0.25. GenerateSmartObj divides by this value when it works out the pixel size.
    generator.transform().SetLocalScale(engine::Vector3(g.x / (2 * s.x), g.y / (2 * s.y), 1));
    generator.transform().Rotate(engine::Vector3(-e.x, -e.y, -e.z));
    combinedBounds = CalculateLocalBounds(generator);
    GenerateSmartObj(generator);
    // Put back after both calls, since the measured bounds and the pixel size depend on the
    // reduced scale.
    generator.transform().SetLocalScale(g);
    generator.transform().SetEulerAngles(engine::Vector3(0, 0, 0));
    putOnLayer(ITEMS_LAYER);
  } catch (const std::exception& error) {
    // The failure ends here: it is logged and the method returns normally, so the caller is not
    // told. The camera may not have been found yet, hence the check below.
    engine::Engine::Current().log().Error(std::string("SmartObjectGeneratorTemplate45.GenerateSmart - ") +
                                          error.what());
    if (auto* camera = renderCamera.get()) camera->SetEnabled(false);
  }
}

void SmartObjectGeneratorTemplate45::SaveEmpty() {
  const Vantor::PlayObj* smart = smartObject.get();
  const engine::SpriteRenderer* sprite = smart ? smart->m_spriteRenderer.get() : nullptr;
  if (!sprite || !sprite->sprite || !sprite->sprite->texture())
    throw std::runtime_error("a smart object without items needs a sprite to name its empty picture");
  // The empty picture is named after the sprite's texture, not the image number, and no offset is
  // stored for it.
  const engine::Texture2D empty(0, 0);
  WriteFile(SmartFolder() + sprite->sprite->texture()->name + "_smart.png", empty.EncodeToPNG());
}

// Gives the generator's direct children boxes that feed one composite collider, and reads the
// common bounds from it. The offsets found here are kept pending until the picture is saved.
engine::Bounds SmartObjectGeneratorTemplate45::CalculateLocalBounds(engine::Object& generator) {
  auto& t = generator.transform();
  const engine::Quaternion rotation = t.rotation();
  // The boxes are fitted while the generator is unturned; its rotation returns before the
  // composite is read, so the bounds belong to the turned items.
  t.SetRotation(engine::Quaternion::Identity());
  for (const auto& child : generator.children()) {
    // Removed at once, so that the generator's own body, added below, takes the place of the
    // bodies of its direct children.
    if (auto* body = child->GetComponent<engine::Rigidbody2D>()) engine::RemoveImmediate(body);
    auto* box = child->GetComponent<engine::BoxCollider2D>();
    if (!box) box = child->AddComponent<engine::BoxCollider2D>();
    if (child->GetComponent<engine::SkeletonAnimation>()) box->SetSize(box->size() * 1.6f);
    box->SetUsedByComposite(true);
  }
  t.SetRotation(rotation);
  auto* composite = generator.GetComponent<engine::CompositeCollider2D>();
  if (!composite) composite = generator.AddComponent<engine::CompositeCollider2D>();
  smartBounds = composite->HandleAs<engine::CompositeCollider2D>();
  auto* body = generator.GetComponent<engine::Rigidbody2D>();
  if (!body) body = generator.AddComponent<engine::Rigidbody2D>();
  body->SetBodyType(engine::BodyType2D::Kinematic);
  body->SetSimulated(false);

  const Vantor::PlayObj* smart = smartObject.get();
  const engine::Vector3 s = smart ? smart->transform().localScale() : engine::Vector3(1, 1, 1);
  const engine::Bounds world = composite->bounds();
  engine::Bounds local;
  // The size is divided by the object's scale, but the centre stays in world units. Extents of (2,
  // 1) at scale (2, 1) become (1, 1), and a centre at (5, 3) with the generator at (4, 3) gives
  // (1, 0).
  local.extents = engine::Vector3(world.extents.x / s.x, world.extents.y / s.y, world.extents.z);
  local.center = world.center - t.position();
  pendingOffsets_ = true;
  pendingX_ = local.center.x;
  pendingY_ = local.center.y;
  return local;
}

void SmartObjectGeneratorTemplate45::SaveCenterDifference(float diff_x, float diff_y) {
  const Vantor::PlayObj* smart = smartObject.get();
  if (!smart) return;
  const int id = smart->imgID;
  // Another object's stored offset is carried over; the object's own is replaced, so that rendering
  // it again gives the same offset.
  const bool other = smart->smartObjectID != id;
  // With imgID 9, smartObjectID 5, a stored x of 0.25 for 5 and a new difference of 0.5, the value
  // stored for 9 is 0.75.
  const float previousX = other ? StoredOffset(smart->smartObjectID, "x") : 0;
  const float previousY = other ? StoredOffset(smart->smartObjectID, "y") : 0;
  const auto& culture = engine::CultureInfo::CurrentCulture();
  Kestrova::SavedData::SetString(OffsetKey(id, "x"), engine::NumberFormatter::RoundTrip(diff_x + previousX, culture));
  Kestrova::SavedData::SetString(OffsetKey(id, "y"), engine::NumberFormatter::RoundTrip(diff_y + previousY, culture));
}

void SmartObjectGeneratorTemplate45::GenerateSmartObj(engine::Object& generator) {
  engine::Camera* camera = renderCamera.get();
  engine::CompositeCollider2D* composite = smartBounds.get();
  if (!camera || !composite) throw std::runtime_error("the render camera or the bounds are missing");
  const auto& screen = engine::GetScreen();
  const int W = RoundEven(multipler * static_cast<float>(screen.width));
  const int H0 = RoundEven(multipler * static_cast<float>(screen.height));
  auto target = std::make_shared<engine::RenderTexture>(W, H0, 24);
  camera->SetTargetTexture(target);
  camera->cullingMask = 1 << RENDER_LAYER;
  // Read after the target is set, so that the sizes are those of the camera on this target.
  const int Pw = camera->pixelWidth(), Ph = camera->pixelHeight();
  const auto previousTarget = camera->targetTexture();
  const auto previousFlags = camera->clearFlags;
  const auto previousActive = engine::RenderTexture::active();

  const engine::Vector3 gs = generator.transform().localScale();
  // Comes to 200 pixels per world unit for a generator scale of 1 before the reduction. A world
  // extent of 1 at object scale 2 is 0.5 here, gs.x is 0.25, and 0.5 × 100 × 2 / 0.25 gives 400
  // pixels for 2 units.
  const int b = RoundEven(combinedBounds.extents.x * 100 * 2 / gs.x);
  const int h = RoundEven(combinedBounds.extents.y * 100 * 2 / gs.y);
  auto temporary = engine::RenderTexture::GetTemporary(Pw, Ph, 24);
  int w = b, hh = h;
  if (Ph < h) {
    hh = Ph;
    // Too tall for the target: the render shrinks in proportion and is enlarged at the end. A 400
    // by 2000 picture on a target 1000 high is rendered at 200 by 1000.
    w = RoundEven(static_cast<float>(b) * static_cast<float>(Ph) / static_cast<float>(h));
  }
  // Textures and targets start at the bottom left here, so the block is read from row 0.
  const bool bottomLeft = engine::GraphicsDevice::TexturesStartAtBottom();
  const int y0 = bottomLeft ? 0 : std::max(0, Ph - h);
  int rw = w, rh = hh;
  // Keeps the block that is read back within the target.
  if (rw > Pw) rw = w = Pw;
  if (rh > Ph) rh = hh = Ph;
  // Limits the camera to the w by hh block, expressed as fractions of the target.
  camera->rect = engine::Rect(0, 0, static_cast<float>(w) / static_cast<float>(Pw),
                              static_cast<float>(hh) / static_cast<float>(Ph));
  // Half the view height at 200 pixels per unit: 400 pixels are 2 units, so the size is 1. It uses
  // h, not hh, so a shrunken render still covers the full height.
  camera->orthographicSize = static_cast<float>(h) / 400.0f;
  const engine::Bounds area = composite->bounds();
  const float size = camera->orthographicSize;
  // Lines up the right and bottom edges of the view with those of the bounds.
  camera->transform().SetPosition(
      engine::Vector3(area.center.x + area.extents.x - size * camera->aspect(), area.min().y + size, -9));
  if (engine::Camera* main = engine::Camera::main(); main && main != camera) {
    const float v = main->ViewportToWorldPoint(engine::Vector3(1, 0, 0)).x;
    if (v < area.extents.x) {
      engine::Vector3 p = camera->transform().position();
      p.x -= area.extents.x - v;
      camera->transform().SetPosition(p);
    }
  }

  // Both ways out after the first render call this. The temporary is released once it is neither
  // the camera's target nor the active one, and the camera ends up disabled and without a target.
  const auto finish = [&] {
    camera->clearFlags = previousFlags;
    camera->SetTargetTexture(previousTarget);
    engine::RenderTexture::SetActive(previousActive);
    engine::RenderTexture::ReleaseTemporary(temporary);
    engine::RenderTexture::SetActive(nullptr);
    camera->SetTargetTexture(nullptr);
    camera->SetEnabled(false);
  };
  engine::Texture2D white(std::max(w, 0), std::max(hh, 0));
  engine::Texture2D black(std::max(w, 0), std::max(hh, 0));
  engine::RenderTexture::SetActive(temporary);
  camera->SetTargetTexture(temporary);
  camera->clearFlags = engine::CameraClearFlags::SolidColor;
  // Opaque black: this engine composites over the target's own alpha, so on a transparent clear a
  // half-transparent item would read as opaque and the two renders would agree.
  camera->backgroundColor = engine::Color(0, 0, 0, 1);
  camera->Render();
  // A picture without area ends here, and neither a file nor the pending offsets are written.
  if (black.width() == 0 || black.height() == 0 || (rw == 0 && rh == 0)) {
    finish();
    return;
  }
  // ReadPixels takes the active target, so the black render has to be copied out before the white
  // one overwrites it.
  black.ReadPixels(0, y0, rw, rh, 0, 0);
  black.Apply();
  // The second render may differ in the background alone, because RebuildAlpha compares the two
  // pixel by pixel.
  camera->backgroundColor = engine::Color(1, 1, 1, 1);
  camera->Render();
  white.ReadPixels(0, y0, rw, rh, 0, 0);
  white.Apply();

  engine::Texture2D picture(white.width(), white.height());
  picture.SetPixels32(RebuildAlpha(black.GetPixels32(), white.GetPixels32()));
  picture.Apply();
  // Brings a render shrunk to the target's height back to its full size, such as 200 by 1000 to
  // 400 by 2000.
  if (picture.height() != h) picture.Rescale(b, h);
  // Releases the render resources before saving, so that a failed write does not leave them in
  // use.
  finish();
  SaveToFile(picture);
}

void SmartObjectGeneratorTemplate45::SaveToFile(const engine::Texture2D& texture) {
  const Vantor::PlayObj* smart = smartObject.get();
  if (!smart) throw std::runtime_error("the smart object is gone");
  WriteFile(SmartFolder() + "smartObj_" + std::to_string(smart->imgID) + ".png", texture.EncodeToPNG());
  // Reached once the picture is in place, so a failed write leaves the stored offsets as they
  // were. Clearing the flag makes one measurement count once.
  if (pendingOffsets_) {
    pendingOffsets_ = false;
    SaveCenterDifference(pendingX_, pendingY_);
  }
}
