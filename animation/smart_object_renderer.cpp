/*
 * Turns a group of scene items into one PNG with transparency, stored in the smart folder.
 * GenerateSmart gathers the items under a temporary parent, measures them with
 * CalculateLocalBounds and hands over to GenerateSmartObj, which frames them, renders them over
 * black and over white, and solves the two renders for alpha. SaveToFile then writes the picture
 * and, after that, the offsets of its centre. The steps pass values through members (multipler,
 * combinedBounds, smartBounds, the pending offsets), so their order matters. The rules given by
 * the subclass choose layout, measuring, framing and naming. Failures travel as exceptions up to
 * GenerateSmart, which logs them.
 */
#include "animation/smart_object_renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <span>
#include <stdexcept>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/math_utils.h"
#include "core/saved_data.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/application.h"
#include "engine/culture_info.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/number_formatter.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/graphics_device.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/screen.h"
#include "engine/transform.h"
#include "framework/template.h"
#include "framework/template_kind.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Nearest integer, halves to the even one.
int RoundEven(float v) { return static_cast<int>(std::nearbyint(v)); }

// Also moves `start` to now, so consecutive calls time consecutive steps without gap or overlap.
double MillisecondsSince(Clock::time_point& start) {
  const Clock::time_point now = Clock::now();
  const double ms = std::chrono::duration<double, std::milli>(now - start).count();
  start = now;
  return ms;
}

// For id 12 and axis "x" this gives "resource_12_offset_x". Reading and writing share it, and a
// change of the format would orphan the offsets already saved.
std::string OffsetKey(int id, const char* axis) { return "resource_" + std::to_string(id) + "_offset_" + axis; }

// A missing key counts as an offset of 0, so an object that was never rendered adds nothing.
float StoredOffset(int id, const char* axis) {
  const std::string key = OffsetKey(id, axis);
  if (!Kestrova::SavedData::HasKey(key)) return 0;
  return Kestrova::MathUtils::ParseFloat(Kestrova::SavedData::GetString(key, ""), 0);
}

// Writes to a neighbouring ".part" file and renames it at the end, so a failed write doesn't leave
// half a picture under the final name. Throws on failure, after trying to remove the partial file.
void WriteFile(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
  fs::create_directories(file.parent_path());
  const fs::path part = file.string() + ".part";
  {
    // The inner block closes the stream before the rename, since some platforms refuse to rename
    // an open file.
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    // The stream doesn't throw by itself. A failed open, write or flush leaves it in a failed
    // state, so this one check covers the three.
    if (!out) {
      std::error_code ignored;
      fs::remove(part, ignored);
      throw std::runtime_error("cannot write " + part.string());
    }
  }
  // The overload with an error code keeps control here, so that the partial file can be removed
  // before the exception leaves.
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

// Null when the object, its sprite renderer, the sprite or the texture is missing; the callers
// decide whether that is an error.
const engine::Texture* SpriteTexture(const Vantor::PlayObj* smart) {
  const engine::SpriteRenderer* sprite = smart ? smart->m_spriteRenderer.get() : nullptr;
  return sprite && sprite->sprite ? sprite->sprite->texture().get() : nullptr;
}

// One pixel of the alpha rebuild, on packed RGBA bytes (red in the low byte). In bytes the rule is
// exact: alpha × 255 = A = black.r - white.r + 255 (0 to 510), and a colour channel c gives
// c × 255 / A; both are clamped to 255 and rounded. A of 0 (a pixel nothing covers) gives (0, 0, 0, 0).
std::uint32_t RebuildPixel(std::uint32_t k, std::uint32_t w) {
  // Red alone is enough, because the background shows through by the same share in each channel.
  // Example: red 100 over black and 227 over white give a = 128, so the item is about half
  // transparent and its own red is 100 × 255 / 128, about 199.
  const int a = static_cast<int>(k & 255u) - static_cast<int>(w & 255u) + 255;
  if (a == 0) return 0;
  const float f = 255.0f / static_cast<float>(a);
  const auto channel = [f](std::uint32_t c) {
    // Adding 0.5 before the truncating cast rounds to nearest, and the cap at 255 keeps a channel
    // from spilling into its neighbour's bits.
    return static_cast<std::uint32_t>(std::min(static_cast<float>(c) * f + 0.5f, 255.0f));
  };
  // `a` passes 255 when the black render is the brighter one: 10 against 5 gives 260, stored as
  // 255.
  return channel(k & 255u) | channel((k >> 8) & 255u) << 8 | channel((k >> 16) & 255u) << 16 |
         static_cast<std::uint32_t>(std::min(a, 255)) << 24;
}

#if defined(__SSE2__)
// Four pixels of RebuildPixel at once, with the same float arithmetic, so the results agree bit for bit.
__m128i RebuildFour(__m128i k, __m128i w) {
  const __m128i bytes = _mm_set1_epi32(255);
  const __m128i a = _mm_add_epi32(_mm_sub_epi32(_mm_and_si128(k, bytes), _mm_and_si128(w, bytes)), bytes);
  // Lanes where `a` is 0 divide by 1 instead of 0, and the `covered` mask then sets their factor
  // to 0. Their channels become 0.5 truncated to 0, which matches the early return of
  // RebuildPixel.
  const __m128 divisor = _mm_max_ps(_mm_cvtepi32_ps(a), _mm_set1_ps(1));
  const __m128 covered = _mm_castsi128_ps(_mm_cmpgt_epi32(a, _mm_setzero_si128()));
  const __m128 f = _mm_and_ps(_mm_div_ps(_mm_set1_ps(255), divisor), covered);
  const auto channel = [&](__m128i c) {
    const __m128 v = _mm_add_ps(_mm_mul_ps(_mm_cvtepi32_ps(c), f), _mm_set1_ps(0.5f));
    // The truncating conversion mirrors the scalar cast. The rounding one would round a second
    // time after the added 0.5 and break the agreement.
    return _mm_cvttps_epi32(_mm_min_ps(v, _mm_set1_ps(255)));
  };
  const __m128i r = channel(_mm_and_si128(k, bytes));
  const __m128i g = channel(_mm_and_si128(_mm_srli_epi32(k, 8), bytes));
  const __m128i b = channel(_mm_and_si128(_mm_srli_epi32(k, 16), bytes));
  // SSE2 has no minimum for signed 32-bit lanes, so min(a, 255) is picked with a mask: 255 where
  // `a` is above it, `a` elsewhere.
  const __m128i above = _mm_cmpgt_epi32(a, bytes);
  const __m128i alpha = _mm_or_si128(_mm_and_si128(above, bytes), _mm_andnot_si128(above, a));
  return _mm_or_si128(_mm_or_si128(r, _mm_slli_epi32(g, 8)),
                      _mm_or_si128(_mm_slli_epi32(b, 16), _mm_slli_epi32(alpha, 24)));
}
#endif

}  // namespace

// Ends in a slash because callers append the file name directly.
std::string SmartObjectRenderer::SmartFolder() {
  return engine::Engine::Current().application().persistentDataPath + "/smart/";
}

// The result has the size of `black`; if `white` is shorter, the pixels beyond it stay
// transparent.
std::vector<engine::Color32> SmartObjectRenderer::RebuildAlpha(const std::vector<engine::Color32>& black,
                                                               const std::vector<engine::Color32>& white) {
  std::vector<engine::Color32> out(black.size(), engine::Color32(0, 0, 0, 0));
  RebuildAlpha(black, white, out);
  return out;
}

// Works on the shortest of the three lengths and leaves the rest of `out` untouched.
void SmartObjectRenderer::RebuildAlpha(std::span<const engine::Color32> black, std::span<const engine::Color32> white,
                                       std::span<engine::Color32> out) {
  // The vector loop steps 4 bytes a pixel and loads 16 bytes as four pixels, which holds only for
  // this size.
  static_assert(sizeof(engine::Color32) == 4);
  const std::size_t n = std::min({black.size(), white.size(), out.size()});
  const auto* k = reinterpret_cast<const unsigned char*>(black.data());
  const auto* w = reinterpret_cast<const unsigned char*>(white.data());
  auto* dst = reinterpret_cast<unsigned char*>(out.data());
  std::size_t i = 0;
#if defined(__SSE2__)
  // Loads and stores are the unaligned kind, since a span promises no 16-byte alignment. With n =
  // 10 this loop handles pixels 0 to 7 and the scalar loop below 8 and 9; without SSE2 the scalar
  // loop does them all.
  for (; i + 4 <= n; i += 4) {
    const __m128i kb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(k + i * 4));
    const __m128i wb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(w + i * 4));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i * 4), RebuildFour(kb, wb));
  }
#endif
  for (; i < n; ++i) {
    const engine::Color32 kc = black[i], wc = white[i];
    // Packing by named field makes this path independent of the field order in memory. The vector
    // path above does need r, g, b, a in that order.
    const std::uint32_t kb = kc.r | kc.g << 8 | kc.b << 16 | static_cast<std::uint32_t>(kc.a) << 24;
    const std::uint32_t wb = wc.r | wc.g << 8 | wc.b << 16 | static_cast<std::uint32_t>(wc.a) << 24;
    const std::uint32_t p = RebuildPixel(kb, wb);
    out[i] = engine::Color32(static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 8),
                             static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 24));
  }
}

// Entry point; standard exceptions are logged here and don't reach the caller. An empty list
// produces the empty picture without touching a camera. Items are re-parented under the new
// generator object, and nothing here gives them their former parents back.
void SmartObjectRenderer::GenerateSmart(const engine::Handle<Vantor::PlayObj>& sObj,
                                        const std::vector<engine::Handle<engine::Object>>& objects) {
  // Later steps add to these times, so they start from zero for each run.
  times_ = StepTimes();
  Clock::time_point clock = Clock::now();
  try {
    smartObject = sObj;
    Vantor::PlayObj* smart = smartObject.get();
    if (!smart) throw std::runtime_error("the smart object is gone");
    if (objects.empty()) {
      SaveEmpty();
      return;
    }
    // Scales screen pixels to target pixels. Multiplied by the screen height it gives twice
    // default_height, so the target's height doesn't depend on the screen. The casts prevent an
    // integer division.
    multipler = (static_cast<float>(default_height) / static_cast<float>(engine::GetScreen().height)) * 2;
    auto* camera = object().GetComponent<engine::Camera>();
    if (!camera) camera = object().AddComponent<engine::Camera>();
    renderCamera = camera->HandleAs<engine::Camera>();
    camera->SetEnabled(true);
    camera->orthographicSize = 3.84f;
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = engine::Color(0, 0, 0, 0);

    engine::Handle<engine::Object> generatorHandle = engine::Object::Create("smartGenerator");
    engine::Object& generator = *generatorHandle;
    // Placed on the smart object before the items are attached: the scaling and rotation below
    // then pivot on it, and CalculateLocalBounds measures the centre from this point.
    generator.transform().SetPosition(smart->transform().position());
    const auto listed = [&](const engine::Object* o) {
      return std::any_of(objects.begin(), objects.end(), [o](const auto& h) { return h.get() == o; });
    };
    // An item whose parent is also listed travels with that parent, which preserves the hierarchy.
    // With A and its child B both listed, only A is moved. Handles that resolve to null are
    // skipped.
    for (const auto& handle : objects)
      if (engine::Object* item = handle.get(); item && (!item->parent() || !listed(item->parent())))
        item->SetParent(&generator, true);

    const bool aligned = rules_.layout == SmartRenderRules::Layout::Aligned;
    const engine::Vector3 e = smart->transform().eulerAngles();
    const engine::Vector3 s = smart->transform().localScale();
    // Covers children and grandchildren, not deeper levels. In the aligned layout it also disables
    // the children's PlayObj components.
    const auto putOnLayer = [&](int layer) {
      for (const auto& child : generator.children()) {
        child->SetLayer(layer);
        if (auto* item = child->GetComponent<Vantor::PlayObj>(); item && aligned) item->SetEnabled(false);
        for (const auto& grandchild : child->children()) grandchild->SetLayer(layer);
      }
    };
    putOnLayer(RENDER_LAYER);
    // Inactive items are activated so that they take part in the measuring, but their own renderer
    // is switched off, so they don't appear in the picture themselves.
    for (const auto& handle : objects) {
      engine::Object* item = handle.get();
      if (!item || item->activeSelf()) continue;
      item->SetActive(true);
      if (engine::Renderer* own = OwnRenderer(*item)) own->SetEnabled(false);
    }
    const engine::Vector3 g = generator.transform().localScale();
    if (aligned) {
      // Cancels the object's scale and halves the result: g.x = 1 with s.x = 2 gives 0.25.
      // FrameBottomRight counts on both, dividing by this scale and using the half size for its
      // camera. The object's x and y scales must not be 0.
      generator.transform().SetLocalScale(engine::Vector3(g.x / (2 * s.x), g.y / (2 * s.y), 1));
      generator.transform().Rotate(engine::Vector3(-e.x, -e.y, -e.z));
    } else {
      // Here each child is turned in place, so the positions of the items relative to one another
      // don't change.
      for (const auto& child : generator.children())
        child->transform().SetEulerAngles(child->transform().eulerAngles() - e);
    }
    // Must follow the layout, whose scale and angles it measures, and precede GenerateSmartObj,
    // which needs both the returned bounds and the composite collider set up inside.
    combinedBounds = CalculateLocalBounds(generator);
    times_.layout = MillisecondsSince(clock);
    GenerateSmartObj(generator);
    if (aligned) {
      // `g` was saved before the scaling, so the items get their size back once the picture is
      // done.
      generator.transform().SetLocalScale(g);
      generator.transform().SetEulerAngles(engine::Vector3(0, 0, 0));
      putOnLayer(ITEMS_LAYER);
    }
  } catch (const std::exception& error) {
    engine::Engine::Current().log().Error(std::string(ClassName()) + ".GenerateSmart - " + error.what());
    // An exception can arrive before GenerateSmartObj has switched the camera off, so it is done
    // here too.
    if (auto* camera = renderCamera.get()) camera->SetEnabled(false);
  }
}

// The file is named after the sprite's texture, not the object's id: texture "cat" with suffix
// "_smart.png" gives "cat_smart.png". It bypasses SaveToFile, so no offsets are stored.
void SmartObjectRenderer::SaveEmpty() {
  const engine::Texture* texture = SpriteTexture(smartObject.get());
  if (!texture) throw std::runtime_error("a smart object without items needs a sprite to name its empty picture");
  const engine::Texture2D empty(0, 0);
  WriteFile(SmartFolder() + texture->name + rules_.emptySuffix, empty.EncodeToPNG());
}

// Gives the children box colliders, merges these in a composite on the generator and derives
// bounds relative to the generator's position. Besides returning them it sets smartBounds and the
// pending offsets. With boundsFromRenderers the drawn area is preferred to the colliders.
engine::Bounds SmartObjectRenderer::CalculateLocalBounds(engine::Object& generator) {
  auto& t = generator.transform();
  const engine::Quaternion rotation = t.rotation();
  // The boxes are set up and the renderers measured with the group unrotated; the rotation is put
  // back before the composite is read.
  t.SetRotation(engine::Quaternion::Identity());
  for (const auto& child : generator.children()) {
    // A collider belongs to the nearest body, so a child keeping its own would stay out of the
    // generator's composite. Removal is immediate because the composite is built in this same
    // call.
    if (auto* body = child->GetComponent<engine::Rigidbody2D>()) engine::RemoveImmediate(body);
    auto* box = child->GetComponent<engine::BoxCollider2D>();
    if (!box) box = child->AddComponent<engine::BoxCollider2D>();
    // Skeleton boxes are enlarged by the rule's factor: with 1.6, a box of 2 by 1 becomes 3.2 by
    // 1.6.
    if (child->GetComponent<engine::SkeletonAnimation>()) box->SetSize(box->size() * rules_.skeletonGrowth);
    box->SetUsedByComposite(true);
  }
  // The union of what draws under the generator, unrotated like the colliders.
  bool drawn = false;
  // The first renderer starts the union. Encapsulating into default bounds would drag their own
  // centre into the result.
  engine::Bounds drawnBounds;
  if (rules_.boundsFromRenderers) {
    for (engine::Renderer* renderer : generator.GetComponentsInChildren<engine::Renderer>()) {
      if (!renderer->isActiveAndEnabled()) continue;
      if (drawn) {
        drawnBounds.Encapsulate(renderer->bounds());
      } else {
        drawnBounds = renderer->bounds();
        drawn = true;
      }
    }
  }
  t.SetRotation(rotation);
  auto* composite = generator.GetComponent<engine::CompositeCollider2D>();
  if (!composite) composite = generator.AddComponent<engine::CompositeCollider2D>();
  smartBounds = composite->HandleAs<engine::CompositeCollider2D>();
  auto* body = generator.GetComponent<engine::Rigidbody2D>();
  if (!body) body = generator.AddComponent<engine::Rigidbody2D>();
  // The composite needs a body, but a kinematic, unsimulated one keeps the group from being moved
  // by physics.
  body->SetBodyType(engine::BodyType2D::Kinematic);
  body->SetSimulated(false);

  const Vantor::PlayObj* smart = smartObject.get();
  const engine::Vector3 s = smart ? smart->transform().localScale() : engine::Vector3(1, 1, 1);
  const engine::Bounds world = composite->bounds();
  engine::Bounds local;
  if (!rules_.boundsFromRenderers) {
    // Only the extents are divided by the object's scale (3 at scale 2 gives 1.5); the centre
    // stays a world-space distance from the generator.
    local.extents = engine::Vector3(world.extents.x / s.x, world.extents.y / s.y, world.extents.z);
    local.center = world.center - t.position();
  } else {
    // If no enabled renderer was found, the colliders stand in.
    const engine::Bounds& from = drawn ? drawnBounds : world;
    local.center = from.center - t.position();
    local.extents = from.extents;
    // Drawn extents over twice the colliders' on x or y are rejected. With 5 drawn against 2, 5
    // exceeds 4 and the collider extents replace them on all axes; the centre still comes from the
    // drawn area.
    if (from.extents.x > 2 * world.extents.x || from.extents.y > 2 * world.extents.y) local.extents = world.extents;
    const engine::Camera* main = engine::Camera::main();
    const auto colouring = [](Vantor::Template* t) {
      const Vantor::TemplateKind* kind = Vantor::TemplateKind::Of(t);
      return kind && kind->IsColouring();
    };
    // With a colouring template on the main camera the bounds stay in world units; otherwise, or
    // without a main camera, they are brought to the object's scale.
    const bool inColouring = main && std::ranges::any_of(main->object().GetComponents<Vantor::Template>(), colouring);
    if (!inColouring) {
      local.center = local.center / s.y;
      local.extents = engine::Vector3(local.extents.x / s.x, local.extents.y / s.y, local.extents.z);
    }
  }
  // Held back until SaveToFile has written the picture, so a failed render doesn't change the
  // stored offsets.
  pendingOffsets_ = true;
  pendingX_ = local.center.x;
  pendingY_ = local.center.y;
  return local;
}

// Stores under the object's imgID. Example: imgID 7, smartObjectID 3 with a stored x of 0.5, and
// diff_x 0.2 store 0.7 for id 7; if both ids are 7, 0.2 is stored. Does nothing if the object is
// gone.
void SmartObjectRenderer::SaveCenterDifference(float diff_x, float diff_y) {
  const Vantor::PlayObj* smart = smartObject.get();
  if (!smart) return;
  const int id = smart->imgID;
  // Another object's stored offset is carried over; the object's own is replaced, so that rendering
  // it again gives the same offset.
  const bool other = rules_.addStoredOffset && smart->smartObjectID != id;
  const float previousX = other ? StoredOffset(smart->smartObjectID, "x") : 0;
  const float previousY = other ? StoredOffset(smart->smartObjectID, "y") : 0;
  const auto& culture = engine::CultureInfo::CurrentCulture();
  Kestrova::SavedData::SetString(OffsetKey(id, "x"), engine::NumberFormatter::RoundTrip(diff_x + previousX, culture));
  Kestrova::SavedData::SetString(OffsetKey(id, "y"), engine::NumberFormatter::RoundTrip(diff_y + previousY, culture));
}

// Sizes the block at 100 pixels per local unit and places the camera so that the bounds' right and
// bottom edges meet those of its view. Pw and Ph are the target's size and limit what can be
// rendered at once.
SmartObjectRenderer::Block SmartObjectRenderer::FrameBottomRight(engine::Camera& camera, engine::Object& generator,
                                                                 int Pw, int Ph) {
  Block block;
  const engine::Vector3 gs = generator.transform().localScale();
  // Extents are half sizes, hence the 2, and dividing by gs undoes the generator's scale. Example:
  // items 4 world units wide, object scale 2, gs.x 0.25: the scaled width is 1, the local extent
  // 0.25, and b = 0.25 × 200 / 0.25 = 200 pixels for 2 local units.
  const int b = RoundEven(combinedBounds.extents.x * 100 * 2 / gs.x);
  const int h = RoundEven(combinedBounds.extents.y * 100 * 2 / gs.y);
  int w = b, hh = h;
  // Too tall for the target: the height is capped and the width shrinks in proportion. With b =
  // 1000, h = 2000 and Ph = 1000 the block is 500 by 1000, later rescaled to 1000 by 2000.
  if (Ph < h) {
    hh = Ph;
    w = RoundEven(static_cast<float>(b) * static_cast<float>(Ph) / static_cast<float>(h));
  }
  // Textures and targets start at the bottom left here, so the block is read from row 0.
  const bool bottomLeft = engine::GraphicsDevice::TexturesStartAtBottom();
  block.readY = bottomLeft ? 0 : std::max(0, Ph - h);
  block.readW = w;
  block.readH = hh;
  if (block.readW > Pw) block.readW = w = Pw;
  if (block.readH > Ph) block.readH = hh = Ph;
  // A block rendered lower than asked is rescaled to the asked size; otherwise it is the picture (cut
  // to the target's width, when it is wider).
  block.rescale = hh != h;
  block.pictureW = block.rescale ? b : w;
  block.pictureH = h;
  // Limits the viewport to the block, so that its w by hh pixels are exactly what is read back.
  camera.rect = engine::Rect(0, 0, static_cast<float>(w) / static_cast<float>(Pw),
                             static_cast<float>(hh) / static_cast<float>(Ph));
  // h pixels are h / 100 units, half of that for an orthographic size, and half again because the
  // generator is at half scale: h = 400 gives 1. It uses h rather than the capped hh, so a capped
  // block still shows the full height.
  camera.orthographicSize = static_cast<float>(h) / 400.0f;
  const engine::Bounds area = smartBounds->bounds();
  const float size = camera.orthographicSize;
  camera.transform().SetPosition(
      engine::Vector3(area.center.x + area.extents.x - size * camera.aspect(), area.min().y + size, -9));
  if (engine::Camera* main = engine::Camera::main(); main && main != &camera) {
    const float v = main->ViewportToWorldPoint(engine::Vector3(1, 0, 0)).x;
    if (v < area.extents.x) {
      engine::Vector3 p = camera.transform().position();
      p.x -= area.extents.x - v;
      camera.transform().SetPosition(p);
    }
  }
  return block;
}

// Sizes the picture by the area the bounds cover on the main camera's screen and puts their top
// left corner at the view's top left. Needs a main camera other than the render camera, and throws
// without one.
SmartObjectRenderer::Block SmartObjectRenderer::FrameTopLeft(engine::Camera& camera, int Pw, int Ph) {
  const engine::Camera* main = engine::Camera::main();
  if (!main || main == &camera) throw std::runtime_error("no main camera to size the picture by");
  const engine::Vector3 mn = combinedBounds.min(), mx = combinedBounds.max();
  float left = 0, right = 0, bottom = 0, top = 0;
  // The bits of `corner` select max or min per axis: 5 is binary 101, so max x, min y, max z.
  // Corner 0 initialises the limits that the others widen.
  for (int corner = 0; corner < 8; ++corner) {
    const engine::Vector3 p((corner & 1) ? mx.x : mn.x, (corner & 2) ? mx.y : mn.y, (corner & 4) ? mx.z : mn.z);
    const engine::Vector3 screen = main->WorldToScreenPoint(p);
    left = corner ? std::min(left, screen.x) : screen.x;
    right = corner ? std::max(right, screen.x) : screen.x;
    bottom = corner ? std::min(bottom, screen.y) : screen.y;
    top = corner ? std::max(top, screen.y) : screen.y;
  }
  Block block;
  block.pictureW = RoundEven((right - left) * multipler);
  block.pictureH = RoundEven((top - bottom) * multipler);
  // A picture larger than the target is cut here, not rescaled. With pictureH = 1000 and Ph = 800,
  // readH is 800, readY 0 and placeY 200, so the block fills the upper rows and the 200 below stay
  // transparent.
  block.readW = std::min(block.pictureW, Pw);
  block.readH = std::min(block.pictureH, Ph);
  block.readY = Ph - block.readH;
  block.placeY = block.pictureH - block.readH;
  camera.rect = engine::Rect(0, 0, 1, 1);
  camera.orthographicSize = 3.84f;
  const float size = camera.orthographicSize;
  const engine::Vector3 at = smartObject->position();
  // The bounds are relative to the generator, so the object's position is added back.
  camera.transform().SetPosition(engine::Vector3(at.x + mn.x + size * camera.aspect(), at.y + mx.y - size, -3));
  return block;
}

// Relies on GenerateSmart having set multipler, combinedBounds, the camera and smartBounds. Both
// renders go to one temporary target, and the picture is saved after the camera has been released.
void SmartObjectRenderer::GenerateSmartObj(engine::Object& generator) {
  engine::Camera* camera = renderCamera.get();
  if (!camera || !smartBounds.get() || !smartObject.get())
    throw std::runtime_error("the render camera, the bounds or the smart object is missing");
  Clock::time_point clock = Clock::now();
  const auto& screen = engine::GetScreen();
  const int W = RoundEven(multipler * static_cast<float>(screen.width));
  const int H0 = RoundEven(multipler * static_cast<float>(screen.height));
  auto target = std::make_shared<engine::RenderTexture>(W, H0, 24);
  camera->SetTargetTexture(target);
  // Only the layer the items were put on is drawn, which keeps the rest of the scene out of the
  // picture.
  camera->cullingMask = 1 << RENDER_LAYER;
  // Read after the target is attached, because the camera's pixel size follows it. The temporary
  // target gets the same size, so the framing fits it too.
  const int Pw = camera->pixelWidth(), Ph = camera->pixelHeight();
  const auto previousTarget = camera->targetTexture();
  const auto previousFlags = camera->clearFlags;
  const auto previousActive = engine::RenderTexture::active();
  auto temporary = engine::RenderTexture::GetTemporary(Pw, Ph, 24);
  const Block block = rules_.framing == SmartRenderRules::Framing::BottomRight
                          ? FrameBottomRight(*camera, generator, Pw, Ph)
                          : FrameTopLeft(*camera, Pw, Ph);
  // Shared by both exits. The temporary target is detached from the camera and from the active
  // slot before it is released, and the camera ends disabled without a target.
  const auto finish = [&] {
    camera->clearFlags = previousFlags;
    camera->SetTargetTexture(previousTarget);
    engine::RenderTexture::SetActive(previousActive);
    engine::RenderTexture::ReleaseTemporary(temporary);
    engine::RenderTexture::SetActive(nullptr);
    camera->SetTargetTexture(nullptr);
    camera->SetEnabled(false);
  };
  const int bw = std::max(block.readW, 0), bh = std::max(block.readH, 0);
  engine::Texture2D white(bw, bh);
  engine::Texture2D black(bw, bh);
  engine::RenderTexture::SetActive(temporary);
  camera->SetTargetTexture(temporary);
  camera->clearFlags = engine::CameraClearFlags::SolidColor;
  // Opaque black: this engine composites over the target's own alpha, so on a transparent clear a
  // half-transparent item would read as opaque and the two renders would agree.
  camera->backgroundColor = engine::Color(0, 0, 0, 1);
  camera->Render();
  times_.render += MillisecondsSince(clock);
  // An empty block has nothing to read: no picture is written, and the offsets are not stored
  // either.
  if (bw == 0 || bh == 0) {
    finish();
    return;
  }
  // Must happen before the second render, which overwrites the same target.
  black.ReadPixels(block.readX, block.readY, bw, bh, 0, 0);
  black.Apply();
  times_.readBack += MillisecondsSince(clock);
  // Camera, items and framing are unchanged between the renders; the alpha rebuild needs the
  // background to be the only difference.
  camera->backgroundColor = engine::Color(1, 1, 1, 1);
  camera->Render();
  times_.render += MillisecondsSince(clock);
  white.ReadPixels(block.readX, block.readY, bw, bh, 0, 0);
  white.Apply();
  times_.readBack += MillisecondsSince(clock);

  // The two read-backs are read in place (they are readable textures of the block's size).
  std::vector<engine::Color32> rebuilt(static_cast<std::size_t>(bw) * bh);
  RebuildAlpha(black.texels().pixels, white.texels().pixels, rebuilt);
  engine::Texture2D picture;
  if (rules_.framing == SmartRenderRules::Framing::BottomRight) {
    picture.Reinitialize(bw, bh, engine::TextureFormat::RGBA8);
    picture.SetPixels32(rebuilt);
    picture.Apply();
    if (block.rescale) picture.Rescale(block.pictureW, block.pictureH);
  } else {
    // The block at the top left of a transparent picture of the full size.
    std::vector<engine::Color32> pixels(static_cast<std::size_t>(block.pictureW) * block.pictureH,
                                        engine::Color32(0, 0, 0, 0));
    // Rows are copied one by one because the picture may be wider than the block. Block row 0
    // lands on row placeY, and bw never exceeds pictureW, so a row can't run into the next.
    for (int y = 0; y < bh; ++y)
      std::copy_n(rebuilt.begin() + static_cast<std::ptrdiff_t>(y) * bw, bw,
                  pixels.begin() + static_cast<std::ptrdiff_t>(y + block.placeY) * block.pictureW);
    picture.Reinitialize(block.pictureW, block.pictureH, engine::TextureFormat::RGBA8);
    picture.SetPixels32(pixels);
    picture.Apply();
  }
  times_.rebuild += MillisecondsSince(clock);
  // Released before saving, so an exception while encoding or writing can't leave the target
  // attached.
  finish();
  SaveToFile(picture);
}

// Uses imgID, or with idFromTextureName the first run of digits in the texture's name: "cat_07b3"
// gives "smartObj_07.png", leading zero kept. A name without digits, or no texture, throws.
std::string SmartObjectRenderer::PictureName() const {
  const Vantor::PlayObj* smart = smartObject.get();
  if (!smart) throw std::runtime_error("the smart object is gone");
  if (!rules_.idFromTextureName) return "smartObj_" + std::to_string(smart->imgID) + ".png";
  const engine::Texture* texture = SpriteTexture(smart);
  const std::string name = texture ? texture->name : "";
  const auto first = std::find_if(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
  const auto end = std::find_if(first, name.end(), [](char c) { return c < '0' || c > '9'; });
  if (first == end) throw std::runtime_error("the smart object's sprite texture \"" + name + "\" has no number");
  return "smartObj_" + std::string(first, end) + ".png";
}

void SmartObjectRenderer::SaveToFile(const engine::Texture2D& texture) {
  // Resolved first, so a missing name fails before the cost of encoding.
  const std::string name = PictureName();
  Clock::time_point clock = Clock::now();
  const std::vector<std::uint8_t> png = texture.EncodeToPNG();
  times_.encode += MillisecondsSince(clock);
  WriteFile(SmartFolder() + name, png);
  times_.write += MillisecondsSince(clock);
  // Reached only if the write didn't throw. Clearing the flag makes each measurement store its
  // offsets once.
  if (pendingOffsets_) {
    pendingOffsets_ = false;
    SaveCenterDifference(pendingX_, pendingY_);
  }
}
