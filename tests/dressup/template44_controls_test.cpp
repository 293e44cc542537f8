/*
 * Checks the controls around the Template44 pictures: crayons, their locks, the palette, the brush
 * size slider and the scene's buttons. A control acts by writing into the layers: a pressed crayon
 * hands them its colour, its brush width and itself as the active tool, the palette hands them a
 * colour and the slider a width. The tests move a simulated finger, run frames with Step() and
 * read the layers back, so a finger change has no effect to check until a frame has passed.
 * Objects are created and configured before the first Step(), because that is when the components
 * link up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "animation/particle_preset_controller.h"
#include "animation/particles_controller.h"
#include "brush_fixture.h"
#include "core/saved_data.h"
#include "framework/audio_player_sounds.h"
#include "framework/tool_lock.h"
#include "templates/dressup/brush_size_slider.h"
#include "templates/dressup/color_indicator.h"
#include "templates/dressup/purchased_tools.h"
#include "templates/dressup/template44_palette.h"

using engine::Color;
using engine::Color32;
using engine::Vector2;
using engine::Vector3;
using Vantor::PlayObj;
using Vantor::Template44;
using Vantor::Template44Layer;
using Vantor::Template44Tool;

namespace {

class Template44ToolTest : public BrushTest {
 protected:
  // A continuous emitter in the crayon's INTERACTIVE slot, to see the effect switch on and off.
  ParticlesController& InteractiveParticles(Template44Tool& crayon) {
    // The emitter sits on a child object of the crayon while the slots sit on the crayon itself.
    // Call this before the first Step(), as the test does, and read isPlaying on the returned
    // emitter to see whether the effect is on.
    auto holder = engine::Object::Create("interactive", &crayon.object());
    auto* emitter = holder->AddComponent<ParticlesController>();
    auto* slots = crayon.object().AddComponent<Kestrova::Particles::ParticlePresetController>();
    slots->AddSlot(Kestrova::Particles::ParticleSlot(Event::INTERACTIVE, emitter->HandleAs<ParticlesController>()));
    return *emitter;
  }
  // One frame follows the finger change, so the crayon has already reacted when this returns.
  void Press(Vector3 at) {
    Finger(at, true);
    Step();
  }
  // The point is where the finger leaves the screen, which for a held crayon is the end of the
  // drag and not the crayon's home.
  void Lift(Vector3 at) {
    Finger(at, false);
    Step();
  }
};

// The press lands at (0, -3), away from both pictures, so whatever the layers hold afterwards came
// from the crayon and not from a touch on them.
TEST_F(Template44ToolTest, APressSelectsTheCrayonsColourAndBrushOnEveryLayer) {
  struct Case {
    const char* name;
    std::string color;
    bool magic;
    float radius;
    float crayonScale;
    Color expected;  // alpha: the layers' brush opacity
    int widthAtScale1;
    int widthAtScale2;
  };
  // The colour is a decimal number with red in the highest byte: 3368601 = 51 × 65536 + 102 × 256
  // + 153. The width is the radius times the crayon's scale at 100 pixels a unit, divided by the
  // layer's scale: 0.2 × 1.5 gives 30 pixels, and 15 on the layer scaled by 2.
  const std::vector<Case> cases = {
      {"red", "16711680", false, 0.2f, 1, {1, 0, 0, 0.5f}, 20, 10},
      {"green, a larger crayon", "65280", false, 0.2f, 1.5f, {0, 1, 0, 0.5f}, 30, 15},
      {"a mixed colour", "3368601", false, 0.1f, 1, {51 / 255.0f, 102 / 255.0f, 153 / 255.0f, 0.5f}, 10, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts afresh, because the names and places are the same in each; crayons left
    // over from an earlier case would lie under the same press.
    Restart();
    ToolTest::SetUp();
    // Both settings are needed: without solidBrushOpacity the layer forces brushOpacity back to 1
    // and the expected alpha of 0.5 would not appear.
    Template44Layer& one = Picture("one", 100, 100, Vector3(-2, 0, 0), Opaque(), [](Template44Layer& l) {
      l.solidBrushOpacity = true;
      l.brushOpacity = 0.5f;
    });
    Template44Layer& two = Picture("two", 100, 100, Vector3(2, 0, 0), Opaque(), [](Template44Layer& l) {
      l.solidBrushOpacity = true;
      l.brushOpacity = 0.5f;
    });
    two.transform().SetLocalScale(Vector3(2, 2, 1));
    Template44Tool& crayon = Crayon("crayon", Vector3(0, -3, 0), c.color, c.radius);
    crayon.transform().SetLocalScale(Vector3(c.crayonScale, c.crayonScale, 1));
    Step();
    Press(Vector3(0, -3, 0));
    EXPECT_TRUE(crayon.followingMouse);
    for (Template44Layer* layer : {&one, &two}) {
      EXPECT_EQ(layer->activeTool.get(), &crayon);
      EXPECT_FALSE(layer->isMagic);
      EXPECT_FLOAT_EQ(layer->selectedColor.r, c.expected.r);
      EXPECT_FLOAT_EQ(layer->selectedColor.g, c.expected.g);
      EXPECT_FLOAT_EQ(layer->selectedColor.b, c.expected.b);
      EXPECT_FLOAT_EQ(layer->selectedColor.a, c.expected.a);
    }
    EXPECT_EQ(one.brushWidth, c.widthAtScale1);
    EXPECT_EQ(two.brushWidth, c.widthAtScale2);
    // A held crayon is drawn at TOP_LAYER; the painting test below checks that letting go puts it
    // back to BOTTOM_LAYER.
    EXPECT_EQ(crayon.renderer->sortingOrder, Template44Tool::TOP_LAYER);
  }
}

TEST_F(Template44ToolTest, TheMagicCrayonSelectsTheMagicColourAndAPlainOneLeavesIt) {
  Template44Layer& layer = Picture("p", 100, 100, Vector3(0, 0, 0), Opaque());
  Template44Tool& magic = Crayon("magic", Vector3(-4, -3, 0), "");
  magic.magicColor = true;
  Template44Tool& blue = Crayon("blue", Vector3(4, -3, 0), "255");
  Step();
  Press(Vector3(-4, -3, 0));
  EXPECT_TRUE(layer.isMagic);
  EXPECT_TRUE(layer.colorSelected);
  // Released where the crayon now is, since it follows the finger while held.
  Lift(magic.transform().position());
  Press(Vector3(4, -3, 0));
  // The plain crayon has to clear the magic flag as well as set its colour.
  EXPECT_FALSE(layer.isMagic);
  EXPECT_EQ(layer.selectedColor.b, 1);
  EXPECT_EQ(layer.activeTool.get(), &blue);
  // A colour that is not a decimal number is a scene error: logged once, the colour stays.
  blue.toolColor = "blue";
  // Called twice on purpose: the error must appear once however often the colour is applied.
  blue.SetColor();
  blue.SetColor();
  EXPECT_EQ(layer.selectedColor.b, 1);
  int errors = 0;
  // Each matching line adds 1 and any other adds 0, so unrelated messages do not disturb the
  // count.
  for (const auto& line : logged) errors += line.find("not a decimal number") != std::string::npos;
  EXPECT_EQ(errors, 1);
}

TEST_F(Template44ToolTest, AHeldCrayonPaintsAtItsTipWithSoundAndEffectOnlyWhilePixelsChange) {
  auto sound = engine::AudioClip::Create("draw", 5);
  Template44Layer& layer = Picture("p", 200, 100, Vector3(0, 0, 0), Opaque(), [&](Template44Layer& l) {
    l.drawSound->audioClip = sound;
    // With hard edges a single pass lays the full colour, so the pixel can be compared with pure
    // red; blended paint would move it a tenth of the way.
    l.hardEdges = true;
  });
  Template44Tool& crayon = Crayon("crayon", Vector3(0, -3, 0), "16711680", 0.1f);
  ParticlesController& effect = InteractiveParticles(crayon);
  Step();
  Press(Vector3(0, -3, 0));
  ASSERT_TRUE(crayon.followingMouse);
  MoveFinger(Vector3(0, -3, 0), Vector3(-0.5f, 0, 0), 6);
  Step(3);  // the crayon follows the finger a frame later, and paints where it stood
  EXPECT_NEAR(crayon.transform().position().x, -0.5f, 0.01f) << "the crayon follows the finger";
  // The picture is 200 pixels wide and centred on the origin, so world x -0.5 is column 100 - 50 =
  // 50, and y 0 is row 50.
  EXPECT_EQ(Shown(layer, 50, 50), (Color32{255, 0, 0, 255})) << "painted at the tip";
  EXPECT_TRUE(layer.audioSource->isPlaying());
  EXPECT_TRUE(effect.isPlaying);

  // Off the picture nothing changes: the sound and the effect stop.
  MoveFinger(Vector3(-0.5f, 0, 0), Vector3(-0.5f, 3, 0), 4);
  Step(3);
  EXPECT_FALSE(layer.audioSource->isPlaying());
  EXPECT_FALSE(effect.isPlaying);

  // Let go: the layers forget it and it goes home.
  Lift(Vector3(-0.5f, 3, 0));
  EXPECT_FALSE(crayon.followingMouse);
  EXPECT_FALSE(layer.activeTool);
  EXPECT_EQ(crayon.renderer->sortingOrder, Template44Tool::BOTTOM_LAYER);
  // The crayon travels home over several frames, so its place is checked after 60 of them and not
  // right after the release.
  Step(60);
  EXPECT_NEAR(crayon.transform().position().y, -3, 1e-3f);
}

TEST_F(Template44ToolTest, LockedCrayonsAreNeverPickedUp) {
  auto wrong = engine::AudioClip::Create("wrong", 0.5f);
  auto bank = engine::Object::Create("sounds");
  bank->AddComponent<Vantor::AudioPlayerSounds>()->vantorWrong = wrong;
  // The player stands below the level 3 that the second case asks for, so that lock stays shut.
  levels->SetCurrentLevel(1);
  struct Case {
    const char* name;
    int coins;
    int level;
    bool wrongSound;  // on the press
  };
  // A crayon locked by level answers the press with the wrong sound, and one locked by coins does
  // not. Neither may be picked up.
  const std::vector<Case> cases = {
      {"coins", 50, 0, false},
      {"level only", 0, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Template44Layer& layer = Picture(std::string("p ") + c.name, 100, 100, Vector3(0, 0, 0), Opaque());
    Template44Tool& crayon = Crayon(c.name, Vector3(0, -3, 0), "255");
    auto* item = crayon.GetComponent<PlayObj>();
    // The lock values are set before ToolLock is added and before the first frame, so nothing runs
    // with the crayon still unlocked.
    item->lockedWithCoins = c.coins;
    item->lockedWithLevel = c.level;
    crayon.object().AddComponent<Vantor::ToolLock>();
    Step();
    Press(Vector3(0, -3, 0));
    EXPECT_FALSE(crayon.followingMouse);
    EXPECT_FALSE(layer.activeTool);
    EXPECT_EQ(Playing(wrong) > 0, c.wrongSound);
    // The finger is dragged to the picture's centre, which is pixel (50, 50), to show that a
    // refused crayon neither follows nor paints.
    MoveFinger(Vector3(0, -3, 0), Vector3(0, 0, 0), 5);
    Lift(Vector3(0, 0, 0));
    Step(2);
    EXPECT_FALSE(crayon.followingMouse) << "it never sticks to the finger";
    EXPECT_EQ(Shown(layer, 50, 50), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(crayon.state, Vantor::Tool::GameState::ENABLED) << "back from its lock's answer";
    // Both objects go and a frame passes before the next case, which puts its own crayon and
    // picture in the same places. There is no restart here, so the sound bank stays.
    engine::Remove(&crayon.object());
    engine::Remove(&layer.object());
    Step();
  }
}

TEST_F(Template44ToolTest, ACrayonBoughtWithCoinsIsSelectedAndStoredWithTheScene) {
  auto kestrova = engine::Object::Create("Kestrova");
  // The second argument is the scene's id, and it becomes part of the key that the purchase is
  // stored under.
  Template44& t = Scene(false, "12");
  Template44Layer& layer = Picture("p", 100, 100, Vector3(0, 0, 0), Opaque());
  Template44Tool& crayon = Crayon("crayon", Vector3(0, -3, 0), "65280");
  auto* item = crayon.GetComponent<PlayObj>();
  item->lockedWithCoins = 30;
  // This is the id that gets stored for the crayon: the list starts as {3}, so buying it gives {3,
  // 7} and the string "3,7".
  item->imgID = 7;
  crayon.object().AddComponent<Vantor::ToolLock>();
  t.unlockedToolsList = {3};
  coins->SetCoins(100);
  Step();
  // This first press pays 30 of the 100 coins and selects the colour but does not lift the crayon;
  // picking it up takes another press, at the end of the test.
  Press(Vector3(0, -3, 0));
  Lift(Vector3(0, -3, 0));
  Step(2);
  EXPECT_EQ(coins->Coins(), 70);
  EXPECT_EQ(item->lockedWithCoins, 0);
  EXPECT_EQ(crayon.state, Vantor::Tool::GameState::ENABLED);
  EXPECT_EQ(layer.selectedColor.g, 1) << "the bought crayon's colour";
  EXPECT_FALSE(crayon.followingMouse);
  EXPECT_EQ(t.unlockedToolsList, (std::vector<int>{3, 7}));
  EXPECT_EQ(Kestrova::SavedData::GetString("Scene_id_12_Purchased_Tools", ""), "3,7");
  // Now it is picked up.
  Press(Vector3(0, -3, 0));
  EXPECT_TRUE(crayon.followingMouse);
}

class Template44PaletteTest : public BrushTest {};

TEST_F(Template44PaletteTest, AReleaseOverAnOpaqueEnoughPixelPicksItsColour) {
  // Left half alpha 0.95 (byte 242), right half 0.9 (byte 229, the last byte that reads no more than
  // 0.9).
  auto texture = std::make_shared<engine::Texture2D>(100, 50);
  // The threshold lies between the halves: 242 / 255 is about 0.949 and passes, while 229 / 255 is
  // about 0.898 and does not.
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 100; ++x)
      texture->SetPixel32(x, y, x < 50 ? Color32{51, 102, 153, 242} : Color32{51, 102, 204, 229});
  texture->Apply();
  auto palette = engine::Object::Create("palette");
  palette->transform().SetPosition(Vector3(3, 2, 0));
  palette->AddComponent<engine::SpriteRenderer>()->sprite =
      engine::Sprite::Create(texture, engine::Rect(0, 0, 100, 50));
  auto* picker = palette->AddComponent<Vantor::Template44Palette>();
  auto tint = engine::Object::Create("tint");
  auto magicLook = engine::Object::Create("magic");
  auto* indicator = engine::Object::Create("indicator")->AddComponent<Vantor::ColorIndicator>();
  indicator->colorRenderer = tint->AddComponent<engine::SpriteRenderer>()->HandleAs<engine::SpriteRenderer>();
  // The indicator has two looks, a tint for plain colours and an object that is switched on for
  // the magic one.
  indicator->magicColorRenderer = magicLook->AddComponent<engine::SpriteRenderer>()->HandleAs<engine::SpriteRenderer>();
  Template44Layer& layer = Picture("p", 100, 100, Vector3(-3, 0, 0), Opaque(), [](Template44Layer& l) {
    l.solidBrushOpacity = true;
    l.brushOpacity = 0.7f;
  });
  Step();
  ASSERT_NE(picker->spriteRenderer->sprite->texture(), texture) << "the palette shows a readable copy";
  // Switched on by hand so that the pick has something to clear.
  layer.isMagic = true;

  struct Case {
    const char* name;
    Vector3 at;
    bool onPalette;
    bool picks;
  };
  // The case that picks must stay last, because colorSelected is not reset between cases and would
  // still be true for the two that expect false.
  const std::vector<Case> cases = {
      {"alpha 0.9 picks nothing", {3.25f, 2, 0}, true, false},
      {"off the palette", {0, 2, 0}, false, false},
      {"alpha 0.95 is taken", {2.75f, 2, 0}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Finger(c.at, true);
    Step();
    // The result says whether the pointer is over the palette, not whether the pixel is good
    // enough: it is true for the pixel of alpha 0.9 too, which is then refused on release.
    EXPECT_EQ(picker->GetSpritePixelColorUnderMousePointer(), c.onPalette);
    Finger(c.at, false);
    Step();  // the release picks
    EXPECT_EQ(layer.colorSelected, c.picks);
    if (!c.picks) continue;
    EXPECT_FALSE(layer.isMagic);
    // Blue is 153 / 255 = 0.6. The alpha below comes from the layer's brush opacity, not from the
    // pixel's 0.95.
    EXPECT_NEAR(layer.selectedColor.b, 0.6f, 0.003f);
    EXPECT_FLOAT_EQ(layer.selectedColor.a, 0.7f) << "the layer's brush opacity";
    EXPECT_NEAR(indicator->colorRenderer->color.b, 0.6f, 0.003f);
    EXPECT_FALSE(magicLook->activeSelf());
  }
  // The magic colour switches the indicator to its magic look and leaves the tint.
  layer.SetColor(true);
  EXPECT_TRUE(magicLook->activeSelf());
  EXPECT_NEAR(indicator->colorRenderer->color.b, 0.6f, 0.003f);
}

class BrushSizeSliderTest : public BrushTest {};

TEST_F(BrushSizeSliderTest, DraggingSetsTheBrushFrom4To36) {
  auto track = engine::Object::Create("track");
  track->transform().SetPosition(Vector3(1, -3, 0));
  auto knob = engine::Object::Create("knob", track.get());
  // Placed off centre so that the start has to move it to 0 to pass.
  knob->transform().SetLocalPosition(Vector3(0.7f, 0, 0));
  knob->AddComponent<engine::BoxCollider2D>();
  auto* slider = knob->AddComponent<Vantor::BrushSizeSlider>();
  Scene();
  Template44Layer& layer = Picture("p", 100, 100, Vector3(0, 2, 0), Opaque());
  Step();
  EXPECT_EQ(slider->layer.get(), &layer) << "linked to the first layer";
  EXPECT_EQ(knob->transform().localPosition().x, 0) << "it starts in the middle";

  struct Case {
    float pointerX;  // world
    float local;
    float scale;
    int width;
  };
  // The track stands at world x 1, so pointer x 3 is local 2. The knob is held within -2 to 2;
  // there the width is 20 + 8 × local and the scale 1 + (local + 2) / 3. Pointer x 9 would be
  // local 8, is held at 2 and gives 20 + 16 = 36.
  const std::vector<Case> cases = {
      {-1, -2, 1, 4}, {1, 0, 5.0f / 3, 20}, {3, 2, 7.0f / 3, 36}, {9, 2, 7.0f / 3, 36},  // beyond the right end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pointerX);
    engine::PointerEventData event;
    // The event carries screen coordinates, so the world point is converted first.
    const Vector3 s = Screen(Vector3(c.pointerX, -3, 0));
    event.position = Vector2(s.x, s.y);
    slider->OnDrag(event);
    EXPECT_NEAR(knob->transform().localPosition().x, c.local, 1e-4f);
    EXPECT_NEAR(knob->transform().localScale().x, c.scale, 1e-4f);
    EXPECT_EQ(layer.brushWidth, c.width);
  }
  // Dragged for real, through the pointer.
  Finger(Vector3(3, -3, 0), true);
  Step();
  MoveFinger(Vector3(3, -3, 0), Vector3(1, -3, 0), 4);
  EXPECT_EQ(layer.brushWidth, 20);
  Finger(Vector3(1, -3, 0), false);
  Step();
  // Turned about z it does not react.
  knob->transform().SetLocalRotation(engine::Quaternion::Euler(0, 0, 30));
  engine::PointerEventData event;
  const Vector3 s = Screen(Vector3(-1, -3, 0));
  event.position = Vector2(s.x, s.y);
  slider->OnDrag(event);
  // This pointer position would have set a width of 4, so the 20 left by the drag shows that it
  // was ignored.
  EXPECT_EQ(layer.brushWidth, 20);
}

class Template44Test : public BrushTest {};

TEST_F(Template44Test, WiresItsButtonsAndTakesAPhotoOnlyWithClickToComplete) {
  for (bool clickToComplete : {false, true}) {
    SCOPED_TRACE(clickToComplete);
    Restart();
    ToolTest::SetUp();
    Template44& t = Scene(clickToComplete);
    engine::Object* photo = engine::Object::Find("btn_take_photo");
    engine::Object* back = engine::Object::Find("btn_back");
    engine::Object* next = engine::Object::Find("btn_next");
    int earlier = 0;
    // Set before the first frame, when the template wires its own action; that action has to call
    // this one as well and not replace it.
    photo->GetComponent<PlayObj>()->onClick = [&earlier] { ++earlier; };
    Picture("p", 100, 100, Vector3(0, 0, 0), Opaque());
    Step();
    EXPECT_EQ(t.layers.size(), 1u);
    EXPECT_FALSE(back->activeSelf());
    EXPECT_EQ(photo->activeSelf(), clickToComplete);
    EXPECT_NE(next->GetComponent<engine::BoxCollider2D>(), nullptr);
    EXPECT_NE(photo->GetComponent<engine::CircleCollider2D>(), nullptr);
    EXPECT_NE(engine::Object::Find("btn_clear")->GetComponent<engine::CircleCollider2D>(), nullptr);
    // Without clickToComplete the photo button is hidden, so there is nothing to press.
    if (!clickToComplete) continue;
    EXPECT_FALSE(next->activeSelf()) << "the next button waits for the photo";
    photo->GetComponent<PlayObj>()->onClick();
    EXPECT_EQ(earlier, 1) << "the photo keeps the action it had";
    EXPECT_TRUE(next->activeSelf());
    EXPECT_TRUE(back->activeSelf());
    EXPECT_FALSE(photo->activeSelf());
  }
}

TEST_F(Template44Test, RestoresTheCrayonsBoughtInTheScene) {
  struct Case {
    const char* name;
    bool kestrova;
    const char* stored;  // null: no key
    std::vector<int> list;
    std::vector<bool> unlocked;  // crayons 3, 5, 7
  };
  // Restoring takes both an object named Kestrova and the stored key; with either missing the list
  // stays empty and all the locks stay. An id stored twice is listed once.
  const std::vector<Case> cases = {
      {"3,7", true, "3,7", {3, 7}, {true, false, true}},
      {"without Kestrova", false, "3,7", {}, {false, false, false}},
      {"no key", true, nullptr, {}, {false, false, false}},
      {"a twice-bought id", true, "5,5", {5}, {false, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    ToolTest::SetUp();
    if (c.kestrova) engine::Object::Create("Kestrova");
    if (c.stored) {
      Kestrova::SavedData::SetString("Scene_id_44_Purchased_Tools", c.stored);
    } else {
      // Deleted explicitly so that this case cannot read a value that an earlier one stored.
      Kestrova::SavedData::DeleteKey("Scene_id_44_Purchased_Tools");
    }
    Template44& t = Scene();
    std::vector<PlayObj*> items;
    for (int id : {3, 5, 7}) {
      Template44Tool& crayon = Crayon("crayon " + std::to_string(id), Vector3(static_cast<float>(id) - 5, -3, 0), "1");
      auto* item = crayon.GetComponent<PlayObj>();
      item->imgID = id;
      // All three begin locked, so a price of 0 after the first frame means that the stored ids
      // opened that crayon.
      item->lockedWithCoins = 20;
      crayon.object().AddComponent<Vantor::ToolLock>();
      items.push_back(item);
    }
    Step();
    EXPECT_EQ(t.unlockedToolsList, c.list);
    for (std::size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i]->lockedWithCoins == 0, c.unlocked[i]) << i;
  }
}

TEST_F(Template44Test, UnreadableStoredPiecesAreSkippedWithOneWarning) {
  struct Case {
    const char* stored;
    std::vector<int> ids;
    bool warns;
  };
  // Spaces around a number and a minus sign are accepted. A letter, an empty piece between commas,
  // a fraction and a number too large for an int are skipped, and the ids around them survive. The
  // last row has two such pieces and still expects one warning.
  const std::vector<Case> cases = {
      {"", {}, true},         {"a,3", {3}, true},         {"12,,7", {12, 7}, true},
      {"3,7", {3, 7}, false}, {" 4 ,-2", {4, -2}, false}, {"99999999999,1.5,8", {8}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    logged.clear();
    EXPECT_EQ(Vantor::PurchasedTools::Parse(c.stored, "Template44"), c.ids);
    EXPECT_EQ(logged.size(), c.warns ? 1u : 0u);
  }
  // In the scene's first frame too: the readable ids are restored, nothing is thrown.
  engine::Object::Create("Kestrova");
  Kestrova::SavedData::SetString("Scene_id_44_Purchased_Tools", "12,,7");
  Template44& t = Scene();
  // Cleared after the scene is built, so the count covers just the first frame, in which the ids
  // are restored.
  logged.clear();
  Step();
  EXPECT_EQ(t.unlockedToolsList, (std::vector<int>{12, 7}));
  EXPECT_EQ(logged.size(), 1u);
}

}  // namespace
