#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/handle.h"
#include "engine/math/vector3.h"
#include "engine/object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/routine.h"
#include "framework/play_obj.h"
#include "framework/template.h"
#include "templates/dressup/template48_food.h"

namespace engine {
class Collider2D;
class Transform;
}  // namespace engine

namespace Vantor {

class Template48Client;
class Template48Money;

// The cooking and serving scene. Clients come one after the other; each one's order shows on the
// order card as a stack of food pictures. The child builds the dish from the menu foods; once it has
// as many items as the order it is served and graded: perfect, good or wrong. Perfect and good orders
// pay at once or through money objects the child collects; then the client leaves. After
// `clientsAmount` clients the scene ends.
class Template48 : public Template {
  ENGINE_CLASS(Template48, Template)

 public:
  static constexpr int STAT_COLLECTING_MONEY = 100;
  static constexpr int PERFECT_ORDER = 0;
  static constexpr int GOOD_ORDER = 1;
  static constexpr int WRONG_ORDER = 2;
  static constexpr const char* CLEAR_BUTTON = "btn_clear";
  static constexpr const char* FOOD_CONT = "food_cont";
  static constexpr const char* ORDER_FOODS = "order_foods";

  std::shared_ptr<PlayObj::ApixSound> onFoodDropSound = std::make_shared<PlayObj::ApixSound>();
  int giveCoins = 0;
  int giveExp = 0;
  int minIngredientsAmount = 0;
  int maxIngredientsAmount = 0;
  int clientsAmount = 0;
  bool stacking = false;
  bool autocomplete = true;
  bool firstItemMustBeBottomFood = false;
  engine::Handle<PlayObj> trashBin;
  engine::Handle<engine::BoxCollider2D> trashBinCollider;
  std::vector<engine::Handle<Template48Money>> moneyList;
  engine::Handle<PlayObj> orderCard;

  // Run time.
  engine::Handle<engine::BoxCollider2D> btnClear;
  bool draggedDirectlyToClient = false;
  engine::Handle<engine::AudioSource> audioSource;
  std::vector<engine::Handle<Template48Food>> menuFoods;
  std::vector<engine::Handle<Template48Food>> bottomFoods, midFoods, topFoods;
  std::vector<engine::Handle<PlayObj>> spawnedFoods;  // the dish, bottom first
  std::vector<engine::Handle<PlayObj>> orderFoods;    // the order's pictures, bottom first
  std::vector<engine::Handle<Template48Client>> clients;
  int clientIndex = 0;
  int clientServed = 0;
  engine::Vector3 moneyPosition{0, 0, 0};
  engine::Handle<engine::Object> foodCont;
  engine::Handle<engine::Object> cont;
  bool hasBottomFood = false;
  int coinValue = 0;
  int expValue = 0;
  float orderFoodOffsetY = 0;
  // Dishes served so far: a copy that glided through a serving belongs to no dish.
  int dishesServed = 0;

  static void Describe(engine::ComponentBuilder<Template48>& d);

  // ---- Clients and orders ----
  engine::Routine NewClient();
  engine::Routine NewOrder();
  engine::Routine ClientExitFromScene();
  engine::Routine FadeOutSpawnedFood(engine::Handle<PlayObj> food);
  void PlaceOrder();
  PlayObj* RandomFood(int i, float offsetY, const std::vector<engine::Handle<Template48Food>>& foodList);
  // The object's sprite renderer, or without one its mesh renderer, switched on or off.
  static void SetVisible(engine::Object& object, bool visible);
  // The scale that fits a box of the order's pictures onto a card: only ever shrinking, never below
  // half; 1 for an empty box.
  static float FitScale(float cardWidth, float cardHeight, float boxWidth, float boxHeight);
  // Finishes once the slot's completed percentage reads the same on two frames in a row.
  static engine::Routine WaitForAnimation(engine::Handle<PlayObj> obj, PlayObj::Event slot);

  // ---- Serving and paying ----
  void AutocompleteOrder();
  // Grades the dish against the order (image ids, bottom first).
  static int Grade(const std::vector<int>& order, const std::vector<int>& dish, bool stacking);
  void GiveCoinsForFood();
  void GiveCoins();
  void CollectCoins();
  bool IsMoneyCollected() const;
  void DestroyOrder(bool animate);
  void ConsumeFoods(bool animate);
  void DisableFoods(bool enable);
  void DisableFoodsByType(FoodType type);

  // ---- The dish ----
  void AddFoodToList(PlayObj& copy, bool draggedDirectly);
  void SwapFood(FoodType type);
  engine::Vector3 SpawnPosition(const engine::Transform& transf, engine::Object& go);
  void RemoveLastFood();
  void RemoveFood(PlayObj& food);
  bool ThrownAwayFood(const engine::Collider2D& collider);
  bool FoodDraggedDirectlyToClient(const engine::Collider2D& collider);
  void ShowTrashBin(bool show);

  // Places a play object at once, its scene object and its logical position both.
  static void MoveTo(PlayObj& obj, const engine::Vector3& position);

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  Template48Client* CurrentClient() const;
  PlayObj* ClientObj() const;
  void PlayDropSound();
  // Middle and top foods wait for the bottom food while the dish is empty, when the scene says so.
  void RequireBottomFood();
  int Random(int min, int max);
};

}  // namespace Vantor
