#pragma once

#include <string>

#include "club_ui_fixture.h"
#include "core/saved_data.h"
#include "engine/resources.h"

// The club's popup templates as small data files of the test's own: a popup named `name` of the
// class `type`, with its canvas, canvas group and holder (unless `parts` leaves them out), and
// `extra` fields on the popup component.
class ClubPopupTest : public ClubUiTest {
 protected:
  void SetUp() override {
    ClubUiTest::SetUp();
    Kestrova::SavedData::Init();
  }

  void WritePopup(const std::string& name, const std::string& type, bool withGroup = true,
                  const std::string& extra = "", const std::string& children = "") {
    std::string fields =
        R"("rootCanvas": {"ref": "root", "type": "Canvas"}, "holder": {"ref": "holder", "type": "RectTransform"})";
    if (withGroup) fields += R"(, "rootCanvasGroup": {"ref": "root", "type": "CanvasGroup"})";
    game.Write("game/resources/Popups/" + name + ".prefab.json",
               R"({"name": ")" + name + R"(", "id": "root", "components": [{"type": "Canvas"}, {"type": "CanvasGroup"},
                {"type": ")" +
                   type + R"(", )" + fields + extra + R"(}],
                "children": [{"name": "holder", "id": "holder", "components": [{"type": "RectTransform",
                 "sizeDelta": [600, 200]}]})" +
                   children + "]}");
    engine->resources().ClearCache();
  }
};
