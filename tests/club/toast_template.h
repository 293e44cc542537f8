#pragma once

#include "engine/temp_folder.h"

// The toast's template as a small data file of the test's own: a 400 × 100 box (placed above the
// top edge) with a background and a self-sizing text, and the default times and padding.
inline void WriteToastTemplate(TempFolder& game) {
  game.Write("game/resources/Popups/ToastMessagePrefab.prefab.json",
             R"({"name": "Toast", "id": "toast", "components": [
                  {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "sizeDelta": [400, 100],
                   "anchoredPosition": [0, 200]},
                  {"type": "Image", "color": [0.1, 0.2, 0.3, 0.8]},
                  {"type": "ToastMessageView", "localRectTransform": {"ref": "toast", "type": "RectTransform"},
                   "background": {"ref": "toast", "type": "Image"},
                   "text": {"ref": "toast/label", "type": "DynamicLayoutText"}}],
                "children": [{"name": "label", "components": [{"type": "RectTransform", "sizeDelta": [300, 60]},
                  {"type": "Text", "fontSize": 30, "color": [1, 1, 1, 1]},
                  {"type": "DynamicLayoutText", "rectTransform": {"ref": "toast/label", "type": "RectTransform"},
                   "text": {"ref": "toast/label", "type": "Text"}}]}]})");
}
