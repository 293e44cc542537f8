/*
 * Keeps a chosen index within a list of options and builds the visible list on demand. Changes
 * made through the value and option setters pass through Set(), which clamps, updates the caption
 * and then notifies. Show() copies the item template once per option and ties each copy back to
 * SetValue() and Hide(); Hide() removes those copies, and disabling the component hides the list
 * as well.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/component_registry.h"
#include "engine/object.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Dropdown);

void Dropdown::Describe(ComponentBuilder<Dropdown>& d) {
  d.Field("options", &Dropdown::options)
      .Field("value", &Dropdown::value_)
      .Field("listTemplate", &Dropdown::listTemplate)
      .Field("itemTemplate", &Dropdown::itemTemplate)
      .Field("captionText", &Dropdown::captionText)
      .Field("itemText", &Dropdown::itemText)
      .Field("onValueChanged", &Dropdown::onValueChanged)
      .Method("SetValue", &Dropdown::SetValue)
      .Method("RefreshShownValue", &Dropdown::RefreshShownValue)
      .Method("Show", &Dropdown::Show)
      .Method("Hide", &Dropdown::Hide);
}

void Dropdown::SetValue(int v) { Set(v, true); }
void Dropdown::SetValueWithoutNotify(int v) { Set(v, false); }

void Dropdown::Set(int v, bool notify) {
  // With three options a request for 5 becomes 2 and one for -4 becomes 0; the empty case is split
  // off because clamp needs an upper bound not below the lower.
  const int clamped = options.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options.size()) - 1);
  const bool changed = clamped != value_;
  value_ = clamped;
  // The caption is refreshed even when the index stays the same, as the option text behind it may
  // be new, and before listeners run, so they see it up to date.
  RefreshShownValue();
  if (changed && notify) onValueChanged.Invoke(value_);
}

std::string Dropdown::chosenOption() const {
  // The range is checked here because `options` is public and can shrink without passing through
  // Set().
  return value_ >= 0 && value_ < static_cast<int>(options.size()) ? options[static_cast<std::size_t>(value_)] : "";
}

void Dropdown::SetOptions(const std::vector<std::string>& newOptions) {
  options = newOptions;
  // Setting the current value again pulls it into the new range; listeners are not told even if
  // the index moves.
  Set(value_, false);
}

void Dropdown::RefreshShownValue() {
  if (Text* caption = captionText.get()) caption->SetText(chosenOption());
}

void Dropdown::OnFirstFrame() { RefreshShownValue(); }

namespace {

// The child indices leading from `root` down to `object`; false when it is not `root` or under it.
bool PathFrom(const Object& root, const Object* object, std::vector<int>& path) {
  path.clear();
  for (; object && object != &root; object = object->parent()) {
    const Object* parent = object->parent();
    if (!parent) return false;
    int index = 0;
    while (index < parent->childCount() && parent->GetChild(index) != object) ++index;
    // The walk climbs from the object, so each index goes in front: child 2 of the root's child 0
    // gives {0, 2}. The root itself gives an empty path.
    path.insert(path.begin(), index);
  }
  return object == &root;
}

Object* Follow(Object* root, const std::vector<int>& path) {
  // Once a step has no such child the result stays nullptr through the remaining steps.
  for (int index : path) root = root && index < root->childCount() ? root->GetChild(index) : nullptr;
  return root;
}

}  // namespace

void Dropdown::Show() {
  Object* list = listTemplate.get();
  Toggle* item = itemTemplate.get();
  if (shown_ || !list || !item || !IsInteractable()) return;
  list->SetActive(true);
  // The template itself must not appear as an extra item; each copy is activated separately once
  // its label is set.
  item->object().SetActive(false);
  std::vector<int> labelPath;
  // Worked out once on the template, then followed inside each copy to find that copy's own label.
  const bool labelled = itemText.get() && PathFrom(item->object(), &itemText->object(), labelPath);
  for (std::size_t i = 0; i < options.size(); ++i) {
    Handle<Object> copy = Instantiate(item->object(), item->object().parent());
    copy->SetName("Item " + std::to_string(i) + ": " + options[i]);
    if (labelled)
      if (Object* at = Follow(copy.get(), labelPath))
        if (Text* label = at->GetComponent<Text>()) label->SetText(options[i]);
    copy->SetActive(true);
    Toggle* t = copy->GetComponent<Toggle>();
    if (!t) continue;
    // Set silently and before the listener is attached, so that marking the chosen item does not
    // count as a choice and close the list.
    t->SetIsOnWithoutNotify(static_cast<int>(i) == value_);
    const int index = static_cast<int>(i);
    t->onValueChanged.AddListener([this, index](const bool& on) {
      // Switching a toggle off also raises the event, and that is not a choice.
      if (!on) return;
      SetValue(index);
      Hide();
    });
    items_.push_back(t->HandleAs<Toggle>());
  }
  shown_ = true;
}

void Dropdown::Hide() {
  if (!shown_) return;
  // Cleared before the items are removed, so a nested call to Hide() returns at once.
  shown_ = false;
  for (auto& h : items_)
    if (Toggle* t = h.get()) Remove(&t->object());
  items_.clear();
  if (Object* list = listTemplate.get()) list->SetActive(false);
}

void Dropdown::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  shown_ ? Hide() : Show();
}

void Dropdown::OnDisabled() { Hide(); }

}  // namespace engine
