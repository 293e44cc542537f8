#pragma once

#include <string>
#include <vector>

#include "dressup_fixture.h"
#include "engine/scene_manager.h"
#include "templates/dressup/template48.h"
#include "templates/dressup/template48_client.h"
#include "templates/dressup/template48_food.h"
#include "templates/dressup/template48_food_cont.h"
#include "templates/dressup/template48_money.h"
#include "templates/event_log.h"

// A cooking scene of white squares: the client on the left (its card anchor at (0, 2)), the 4 x 3
// order card, the food target at (3, -1.5), six menu foods along the bottom (two bottom foods with
// image ids 11 and 12, two middle ones 21 and 22, two top ones 31 and 32; each 0.6 high below and
// 0.4 above its position), "btn_clear" and the trash bin on the right.
class CookingTest : public DressupTest {
 protected:
  struct Food {
    const char* name;
    int type, imgID;
    float x;
  };
  static constexpr Food kFoods[] = {{"b1", 0, 11, -5.5f}, {"b2", 0, 12, -4},   {"m1", 1, 21, -2.5f},
                                    {"m2", 1, 22, -1},    {"t1", 2, 31, 0.5f}, {"t2", 2, 32, 2}};
  static constexpr float kFoodY = -4;

  void SetUp() override {
    DressupTest::SetUp();
    CopyShipped("resources/Sprites/white.png");
  }

  // `fields` are more fields of the template, `more` more objects; `money` money objects (0 to 3).
  void Load(const std::string& fields, int money = 0, const std::string& more = "") {
    std::string moneyList;
    std::string objects;
    for (int i = 0; i < money; ++i) {
      moneyList +=
          std::string(i ? ", " : "") + R"({"ref": "money)" + std::to_string(i) + R"(", "type": "Template48Money"})";
      objects +=
          R"(, {"name": "money)" + std::to_string(i) + R"(", "id": "money)" + std::to_string(i) +
          R"(", "position": [)" + std::to_string(-5.5f + 1.2f * static_cast<float>(i)) +
          R"(, 4, 0], "scale": [0.8, 0.8, 1], "components": [{"type": "SpriteRenderer", "sprite": "Sprites/white"},
                 {"type": "BoxCollider2D"}, {"type": "PlayObj"}, {"type": "Template48Money"}]})";
    }
    for (const Food& f : kFoods)
      objects +=
          std::string(R"(, {"name": ")") + f.name + R"(", "position": [)" + std::to_string(f.x) + ", " +
          std::to_string(kFoodY) + R"(, 0], "scale": [0.8, 0.8, 1], "components": [
                 {"type": "SpriteRenderer", "sprite": "Sprites/white"}, {"type": "PlayObj", "imgID": )" +
          std::to_string(f.imgID) + R"(}, {"type": "Template48Food", "foodType": )" + std::to_string(f.type) +
          R"(, "foodTarget": {"ref": "target", "type": "Template48FoodTarget"}, "areaMinY": -0.6, "areaMaxY": 0.4}]})";
    WriteScene("Cooking", R"([
      {"name": "camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [
        {"type": "Camera", "orthographicSize": 5},
        {"type": "Template48", "giveCoins": 10, "giveExp": 4, "clientsAmount": 2, "minIngredientsAmount": 3,
         "maxIngredientsAmount": 3, "orderCard": {"ref": "card", "type": "PlayObj"},
         "trashBin": {"ref": "trash", "type": "PlayObj"}, "trashBinCollider": {"ref": "trash", "type": "BoxCollider2D"},
         "moneyList": [)" + moneyList +
                              "]" + fields + R"(}]},
      {"name": "coins", "position": [40, 40, 0], "components": [{"type": "CoinSystem"}]},
      {"name": "levels", "position": [-40, 40, 0], "components": [{"type": "LevelUpSystem"}]},
      {"name": "client", "position": [-3, 1, 0], "scale": [2, 2, 1], "components": [
        {"type": "SpriteRenderer", "sprite": "Sprites/white"}, {"type": "PolygonCollider2D"}, {"type": "PlayObj"},
        {"type": "EventLog"}, {"type": "Template48Client"}],
       "children": [{"name": "anchor", "position": [1.5, 0.5, 0]}]},
      {"name": "card", "id": "card", "position": [0, 2, 0.5], "scale": [4, 3, 1], "components": [
        {"type": "SpriteRenderer", "sprite": "Sprites/white"}, {"type": "PlayObj"}]},
      {"name": "target", "id": "target", "position": [3, -1.5, 0], "components": [{"type": "Template48FoodTarget"}]},
      {"name": "btn_clear", "position": [5.5, 3.5, 0], "components": [
        {"type": "SpriteRenderer", "sprite": "Sprites/white"}, {"type": "PlayObj"}]},
      {"name": "trash", "id": "trash", "position": [5.5, 0.5, 0], "components": [
        {"type": "SpriteRenderer", "sprite": "Sprites/white"}, {"type": "BoxCollider2D"}, {"type": "PlayObj"}]})" +
                              objects + more + "]");
    WriteScene("After", R"([{"name": "camera", "tag": "MainCamera", "components": [{"type": "Camera"}]}])");
    ASSERT_TRUE(engine->scenes().LoadScene("Cooking"));
    Step();  // the load happens at the end of this frame; the scene's first frame is the next
    camera = engine::Camera::main();
    game = engine->FindComponentOfType<Vantor::Template48>();
    ASSERT_NE(game, nullptr);
    game->nextScene = "After";
  }

  // Steps until an order stands (false after a second).
  bool RunToOrder() {
    for (int i = 0; i < 60 && game->orderFoods.empty(); ++i) Step();
    return !game->orderFoods.empty();
  }
  Vantor::Template48Food& MenuFood(int imgID) {
    for (auto* food : engine->FindComponentsOfType<Vantor::Template48Food>())
      if (food->playObj->imgID == imgID) return *food;
    throw std::runtime_error("no menu food " + std::to_string(imgID));
  }
  engine::Vector3 At(int imgID) { return MenuFood(imgID).transform().position(); }
  void Tap(engine::Vector3 at) {
    Finger(at, true);
    Step();
    Finger(at, false);
    Step();
  }
  std::vector<int> Ids(const std::vector<engine::Handle<Vantor::PlayObj>>& list) {
    std::vector<int> out;
    for (const auto& h : list) out.push_back(h ? h->imgID : -1);
    return out;
  }
  // Taps the menu foods of the order's pictures in turn.
  void TapOrder() {
    for (int id : Ids(game->orderFoods)) Tap(At(id));
  }
  int Coins() { return Vantor::CoinSystem::instance->Coins(); }
  const std::vector<Event>& ClientHeard() { return engine::Object::Find("client")->GetComponent<EventLog>()->heard; }

  Vantor::Template48* game = nullptr;
};
