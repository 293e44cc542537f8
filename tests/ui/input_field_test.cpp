/*
 * Drives an input field with touches, typed text and single keys, and checks what its label,
 * placeholder and caret show. MakeField builds the field on a Box image and links two child labels
 * to it; the tests then compare the field's own state (text, caret position, focus) with the
 * label's layout. Character indices from that layout give the expected caret place, so the checks
 * hold for whatever widths the font has. Changes made through the scene or the input state need a
 * frame before they are checked, while TypeText, SendKey and SetText are checked at once.
 */
#include <gtest/gtest.h>

#include "engine/clipboard.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_module.h"
#include "render/test_font.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

// A 120 × 30 field at (40, 30) whose text and placeholder fill it, inset by 5.
struct Field {
  // Raw pointers into objects of the scene; they are of use while the field's object exists.
  InputField* field;
  Text* text;
  Text* placeholder;
};

// Adds the field to the box and gives it two child labels stretched over the box.
Field MakeField(Image* box) {
  Field f{};
  f.field = box->object().AddComponent<InputField>();
  // One pass per label: the address tells which one is being built and is also where the new
  // component is stored. Raycasts are switched off on both, so a touch on the text reaches the
  // box's image behind it.
  for (Text** label : {&f.text, &f.placeholder}) {
    auto o = Object::Create(label == &f.text ? "Text" : "Placeholder", &box->object());
    auto* rt = o->AddComponent<RectTransform>();
    // Anchors on the parent's corners make the offsets insets: a box of 40..160 by 30..60 gives
    // labels of 45..155 by 35..55.
    rt->SetAnchors(Vector2(0, 0), Vector2(1, 1));
    rt->SetOffsetMin(Vector2(5, 5));
    rt->SetOffsetMax(Vector2(-5, -5));
    *label = o->AddComponent<Text>();
    (*label)->font = ShippedFont();
    (*label)->fontSize = 16;
    (*label)->raycastTarget = false;
  }
  f.placeholder->text = "Your name";
  // The field refers to its labels through handles, so both must exist before they are linked.
  f.field->textComponent = f.text->HandleAs<Text>();
  f.field->placeholder = f.placeholder->HandleAs<Graphic>();
  return f;
}

}  // namespace

TEST_F(UiTest, InputFieldShowsTypedTextAndItsCaretInItsText) {
  ASSERT_TRUE(ShippedFont());
  Field f = MakeField(Box("Name", 40, 30, 160, 60));
  Frames(1);
  EXPECT_TRUE(f.placeholder->enabled());
  EXPECT_EQ(f.text->text, "");
  EXPECT_FALSE(f.field->caret()) << "no caret before the first focus";

  // Press and release each take a frame at the same point inside the box, which makes a click that
  // focuses the field.
  Touch(60, 45, true);
  Touch(60, 45, false);
  ASSERT_TRUE(f.field->isFocused());
  ASSERT_TRUE(f.field->caret());
  EXPECT_TRUE(f.field->caret()->enabled());
  // The caret's rectangle is in the label's local space, hence the comparison with the label's own
  // xMin.
  const Rect empty = f.field->caretRect();
  EXPECT_FLOAT_EQ(empty.x, f.text->rectTransform().rect().xMin()) << "upper-left text: the caret starts at the left";
  EXPECT_FLOAT_EQ(empty.width, 1);
  EXPECT_GT(empty.height, 10);

  engine->GetModule<UiModule>().TypeText("Ab");
  EXPECT_EQ(f.text->text, "Ab");
  EXPECT_FALSE(f.placeholder->enabled());
  EXPECT_EQ(f.field->caretPosition(), 2);
  const auto& chars = f.text->layout().characters();
  ASSERT_EQ(chars.size(), 2u);
  const Rect end = f.field->caretRect();
  EXPECT_FLOAT_EQ(end.x, chars[1].x + chars[1].advance) << "after the last character";
  EXPECT_GT(end.x, empty.x);

  // The caret image stands where caretRect says, in the text's space.
  Frames(1);
  // Corner 0 is the lower left and corner 2 the upper right. Subtracting the label's corner
  // cancels its place on the screen, and at one canvas unit per pixel the rest equals the local
  // distance.
  const auto corners = f.field->caret()->rectTransform().GetWorldCorners();
  const auto textCorners = f.text->rectTransform().GetWorldCorners();
  const Rect textRect = f.text->rectTransform().rect();
  EXPECT_NEAR(corners[0].x - textCorners[0].x, end.x - textRect.xMin(), 1e-3);
  EXPECT_NEAR(corners[2].x - corners[0].x, 1, 1e-3);

  f.field->SendKey(KeyCode::LeftArrow);
  EXPECT_EQ(f.field->caretPosition(), 1);
  EXPECT_FLOAT_EQ(f.field->caretRect().x, f.text->layout().characters()[1].x) << "before the 'b'";

  // Typed in the middle, shown as written: tags are not interpreted.
  engine->GetModule<UiModule>().TypeText("<b>");
  EXPECT_EQ(f.text->text, "A<b>b");
  EXPECT_EQ(f.text->layout().characters().size(), 5u);
  // The caret stood at 1 and three characters went in, so it is now at 4, before the last 'b'.
  EXPECT_EQ(f.field->caretPosition(), 4);
  EXPECT_FLOAT_EQ(f.field->caretRect().x, f.text->layout().characters()[4].x);

  // The caret blinks on unscaled time and comes back lit on any edit.
  Frames(40);  // 0.67 s: past the first half blink at 0.85 a second
  // One blink lasts 1 / 0.85 = 1.18 s, so the caret is dark from 0.59 s to 1.18 s, and 0.67 s
  // falls in that part.
  EXPECT_FALSE(f.field->caret()->enabled());
  f.field->SendKey(KeyCode::Backspace);
  EXPECT_TRUE(f.field->caret()->enabled());
  // Backspace removes the character before the caret, index 3, which is the '>'.
  EXPECT_EQ(f.text->text, "A<bb");

  // Submitting ends the edit: no caret; emptying the text shows the placeholder again.
  f.field->SendKey(KeyCode::Return);
  EXPECT_FALSE(f.field->isFocused());
  EXPECT_FALSE(f.field->caret()->enabled());
  f.field->SetText("");
  EXPECT_EQ(f.text->text, "");
  EXPECT_TRUE(f.placeholder->enabled());
}

TEST_F(UiTest, InputFieldFromSceneDataShowsItsTextOnTheFirstFrame) {
  // The label and hint are linked by id, and the text comes from the data instead of SetText, so
  // loading and the first frame must bring the label up to date.
  WriteScene("form", R"([
    {"name": "Ui", "components": [{"type": "Canvas"}], "children": [
      {"name": "Field", "components": [
        {"type": "RectTransform", "sizeDelta": [120, 30]}, {"type": "Image"},
        {"type": "InputField", "text": "Sam", "textComponent": {"ref": "label"}, "placeholder": {"ref": "hint"}}],
       "children": [
        {"name": "Text", "id": "label", "components": [{"type": "Text"}]},
        {"name": "Hint", "id": "hint", "components": [{"type": "Text", "text": "Your name"}]}]}]}
  ])");
  engine->scenes().LoadScene("form");
  Frames(1);
  EXPECT_EQ(Object::Find("Ui/Field/Text")->GetComponent<Text>()->text, "Sam");
  EXPECT_FALSE(Object::Find("Ui/Field/Hint")->GetComponent<Text>()->enabled());
}

TEST_F(UiTest, APasswordFieldShowsOneAsteriskPerCharacterAndNeverReachesTheClipboard) {
  ASSERT_TRUE(ShippedFont());
  struct Case {
    InputField::ContentType type;
    const char* shown;
    const char* copied;
  };
  // The text is five bytes but four characters, as the second takes two bytes in UTF-8; four
  // asterisks show that characters are counted. The space also ends the hex escape, which would
  // otherwise take in the digit after it.
  for (const Case& c : {Case{InputField::ContentType::Standard, "p\xC3\xBC 1", "p\xC3\xBC 1"},
                        Case{InputField::ContentType::Password, "****", "before"}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    Field f = MakeField(Box("Secret", 40, 30, 160, 60));
    f.field->contentType = c.type;
    Frames(1);
    // A known value beforehand shows whether a copy was refused: the password case must leave it
    // in place.
    engine->GetModule<Clipboard>().SetText("before");
    f.field->ActivateInputField();
    engine->GetModule<UiModule>().TypeText("p\xC3\xBC 1");
    EXPECT_EQ(f.field->text(), "p\xC3\xBC 1");
    EXPECT_EQ(f.text->text, c.shown);
    // Index 3 is the last of the four characters shown, so the caret belongs at its x plus its
    // advance.
    EXPECT_EQ(f.field->caretRect().x, f.text->layout().characters()[3].x + f.text->layout().characters()[3].advance)
        << "the caret follows what is shown";
    // Control goes down before C and a frame runs while both are held, so the field sees the
    // chord. The direct Copy call below must follow the same rule as the keys.
    engine->input().PressKey(KeyCode::LeftControl);
    engine->input().PressKey(KeyCode::C);
    Frames(1);
    engine->input().ReleaseKey(KeyCode::C);
    engine->input().ReleaseKey(KeyCode::LeftControl);
    Frames(1);
    EXPECT_EQ(engine->GetModule<Clipboard>().GetText(), c.copied);
    f.field->Copy();
    EXPECT_EQ(engine->GetModule<Clipboard>().GetText(), c.copied);
    // Both cases build their field in the same place, so this one goes before the next is made.
    RemoveImmediate(&f.field->object());
  }
}
