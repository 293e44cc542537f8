/*
 * Runs a food-serving game: a client enters, an order of food pictures is laid out on a card, a
 * dish is built, and the dish is graded and paid for. NewClient starts one NewOrder per client;
 * PlaceOrder fills orderFoods, while the menu foods' spawn events feed AddFoodToList, which fills
 * spawnedFoods. GiveCoinsForFood compares the two lists by imgID, pays, clears the order and
 * starts ClientExitFromScene, whose last step raises clientServed and lets NewClient go on.
 * STAT_COLLECTING_MONEY holds back both the next client and the end of the game until the money is
 * collected.
 */
#include "templates/dressup/template48.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/random_source.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/transform.h"
#include "framework/audio_player.h"
#include "framework/coin_system.h"
#include "framework/level_up_system.h"
#include "templates/dressup/template48_client.h"
#include "templates/dressup/template48_food_cont.h"
#include "templates/dressup/template48_food_target.h"
#include "templates/dressup/template48_money.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template48);

using Event = PlayObj::Event;

void Template48::Describe(engine::ComponentBuilder<Template48>& d) {
  d.Field("onFoodDropSound", &Template48::onFoodDropSound)
      .Field("giveCoins", &Template48::giveCoins)
      .Field("giveExp", &Template48::giveExp)
      .Field("minIngredientsAmount", &Template48::minIngredientsAmount)
      .Field("maxIngredientsAmount", &Template48::maxIngredientsAmount)
      .Field("clientsAmount", &Template48::clientsAmount)
      .Field("stacking", &Template48::stacking)
      .Field("autocomplete", &Template48::autocomplete)
      .Field("firstItemMustBeBottomFood", &Template48::firstItemMustBeBottomFood)
      .Field("trashBin", &Template48::trashBin)
      .Field("trashBinCollider", &Template48::trashBinCollider)
      .Field("moneyList", &Template48::moneyList)
      .Field("orderCard", &Template48::orderCard)
      .Method("RemoveLastFood", &Template48::RemoveLastFood);
}

namespace {

template <class T>
std::vector<engine::Handle<T>> HandlesOf(const std::vector<T*>& found) {
  std::vector<engine::Handle<T>> out;
  for (T* c : found) out.push_back(c->template HandleAs<T>());
  return out;
}

// May be null. AddFoodToList then treats the item as a mid food, and the stacking sums take its
// edges as 0.
const Template48FoodCont* DishItem(const PlayObj& obj) { return obj.GetComponent<Template48FoodCont>(); }

// The size of a picture in the world: its sprite's bounds scaled by its own scale.
engine::Vector2 PictureSize(const engine::Object& o) {
  const auto* sprite = o.GetComponent<engine::SpriteRenderer>();
  // A food without a picture has no size, so it adds only its centre point to the box measured in
  // PlaceOrder.
  if (!sprite || !sprite->sprite) return engine::Vector2(0, 0);
  const engine::Vector3 size = sprite->sprite->bounds().size();
  const engine::Vector3& scale = o.transform().localScale();
  return engine::Vector2(size.x * scale.x, size.y * scale.y);
}

}  // namespace

// ---- Start ----

void Template48::OnCreate() {
  Template::OnCreate();
  if (PlayObj* card = orderCard.get()) card->SetVisible(false);
  // The callbacks hold a handle instead of this, so one that fires after the template is gone does
  // nothing.
  const engine::Handle<Template48> self = HandleAs<Template48>();
  for (const auto& handle : moneyList) {
    Template48Money* money = handle.get();
    if (!money) continue;
    money->onCollected = [self] {
      if (Template48* t = self.get()) t->CollectCoins();
    };
    if (auto* obj = money->GetComponent<PlayObj>()) obj->SetVisible(false);
  }
}

void Template48::OnFirstFrame() {
  Template::OnFirstFrame();
  engine::Engine& e = engine::Engine::Current();
  if (PlayObj* bin = trashBin.get()) bin->SetVisible(false);
  clients = HandlesOf(e.FindComponentsOfType<Template48Client>(true));
  for (const auto& client : clients)
    if (auto* obj = client->GetComponent<PlayObj>()) obj->SetVisible(false);

  menuFoods = HandlesOf(e.FindComponentsOfType<Template48Food>());
  bottomFoods.clear();
  midFoods.clear();
  topFoods.clear();
  hasBottomFood = false;
  const engine::Handle<Template48> self = HandleAs<Template48>();
  for (const auto& handle : menuFoods) {
    Template48Food* food = handle.get();
    food->spawnedFoodEvent->AddListener([self](PlayObj& copy, bool direct) {
      if (Template48* t = self.get()) t->AddFoodToList(copy, direct);
    });
    // Sorted once here, so PlaceOrder can draw the first item from the bottoms, the last from the
    // tops and the rest from the middle.
    switch (food->foodType) {
      case FoodType::TOP_FOOD:
        topFoods.push_back(handle);
        break;
      case FoodType::MID_FOOD:
        midFoods.push_back(handle);
        break;
      case FoodType::BOTTOM_FOOD:
        bottomFoods.push_back(handle);
        hasBottomFood = true;
        break;
    }
  }
  StartRoutine(NewClient());
  // With no money objects GiveCoins pays directly, and the reward is given at the food target's
  // position.
  if (moneyList.empty())
    if (auto* target = e.FindComponentOfType<Template48FoodTarget>()) moneyPosition = target->transform().position();

  if (engine::Object* clear = engine::Object::Find(CLEAR_BUTTON)) {
    // ThrownAwayFood tests dragged food against this box, so the clear button also works as a
    // place to drop food.
    auto* box = clear->AddComponent<engine::BoxCollider2D>();
    box->SetTrigger(true);
    btnClear = box->HandleAs<engine::BoxCollider2D>();
    if (auto* button = clear->GetComponent<PlayObj>()) {
      // The button's earlier handler is moved into the new one and runs first, so its own action
      // is kept and the removal is added after it.
      std::function<void()> before = std::move(button->onClick);
      button->onClick = [self, before] {
        if (before) before();
        if (Template48* t = self.get()) t->RemoveLastFood();
      };
    }
    auto* body = clear->AddComponent<engine::Rigidbody2D>();
    body->SetBodyType(engine::BodyType2D::Kinematic);
    body->SetUseFullKinematicContacts(true);
    audioSource = clear->AddComponent<engine::AudioSource>()->HandleAs<engine::AudioSource>();
  }
  // Foods stay untouchable until PlaceOrder turns them on. The client routine started above cannot
  // undo this, because NewOrder waits for the end of the frame before it gets that far.
  DisableFoods(false);
}

// The upper bound is exclusive: callers pass a list's size to get an index, and PlaceOrder passes
// high + 1 to include high.
int Template48::Random(int min, int max) { return engine::Engine::Current().random().Range(min, max); }

Template48Client* Template48::CurrentClient() const {
  if (clientIndex < 0 || clientIndex >= static_cast<int>(clients.size())) return nullptr;
  return clients[static_cast<std::size_t>(clientIndex)].get();
}

PlayObj* Template48::ClientObj() const {
  Template48Client* client = CurrentClient();
  return client ? client->GetComponent<PlayObj>() : nullptr;
}

// Sets the transform and the PlayObj's logical position together, so that the two do not drift
// apart.
void Template48::MoveTo(PlayObj& obj, const engine::Vector3& position) {
  obj.transform().SetPosition(position);
  obj.SetPosition(position);
}

// Switches only the renderer, unlike PlayObj::SetVisible. The general renderer is used just when
// the object has no sprite renderer.
void Template48::SetVisible(engine::Object& object, bool visible) {
  if (auto* sprite = object.GetComponent<engine::SpriteRenderer>())
    sprite->SetEnabled(visible);
  else if (auto* mesh = object.GetComponent<engine::Renderer>())
    mesh->SetEnabled(visible);
}

// Waits until two readings a frame apart are equal: 0, 40, 100, 100 ends at the fourth. The
// starting value lies far below any percentage, so the first reading never counts as a repeat. The
// object is fetched anew on each pass because it can vanish during the wait.
engine::Routine Template48::WaitForAnimation(engine::Handle<PlayObj> obj, PlayObj::Event slot) {
  int last = std::numeric_limits<int>::min();  // no reading yet
  for (;;) {
    PlayObj* o = obj.get();
    if (!o) co_return;
    const int now = o->AnimationSlotCompletedPercentage(slot);
    if (now == last) co_return;
    last = now;
    co_await engine::WaitFrame{};
  }
}

// ---- Clients and orders ----

engine::Routine Template48::NewClient() {
  int number = -1;
  for (;;) {
    if (clientServed == clientsAmount) co_return;
    // number holds the clientServed value for which a client was last started. At 0 served and
    // number -1 a client starts and number becomes 0; the loop then idles until that client has
    // left and clientServed is 1. Unfinished money collecting delays the next start as well.
    if (clientServed == number || state == STAT_COLLECTING_MONEY) {
      co_await engine::WaitFrame{};
      continue;
    }
    spawnedFoods.clear();
    StartRoutine(NewOrder());
    number += 1;
  }
}

engine::Routine Template48::NewOrder() {
  if (clients.empty()) co_return;
  // Drawn independently each time, so the same client can come twice in a row.
  clientIndex = Random(0, static_cast<int>(clients.size()));
  PlayObj* client = ClientObj();
  if (!client) co_return;
  // The raw pointer must not be used across a wait, since the object can be removed meanwhile; the
  // handle is read again afterwards.
  const engine::Handle<PlayObj> clientHandle = client->HandleAs<PlayObj>();
  client->SetVisible(true);
  client->StopSlotAnimation(Event::END);
  client->TriggerEvent(Event::START);
  // The renderer stays off for the rest of the frame in which START was triggered and is turned on
  // again after the wait. The order card below gets the same treatment.
  SetVisible(client->object(), false);
  co_await engine::WaitEndOfFrame{};
  if (PlayObj* c = clientHandle.get()) {
    SetVisible(c->object(), true);
    if (c->HasAnimationSlot(Event::START)) co_await WaitForAnimation(clientHandle, Event::START);
  }

  PlayObj* card = orderCard.get();
  if (!card) co_return;
  card->StopSlotAnimation(Event::END);
  card->SetVisible(true);
  SetVisible(card->object(), false);
  co_await engine::WaitEndOfFrame{};
  card = orderCard.get();
  if (!card) co_return;
  SetVisible(card->object(), true);
  if (Template48Client* c = CurrentClient()) {
    // The client decides where the card stands in x and y; the card keeps its own depth.
    const float z = card->transform().position().z;
    MoveTo(*card, engine::Vector3(c->orderCardArea.x, c->orderCardArea.y, z));
  }
  if (card->HasAnimationSlot(Event::START)) {
    card->TriggerEvent(Event::START);
    co_await WaitForAnimation(orderCard, Event::START);
  }
  PlaceOrder();
}

void Template48::PlaceOrder() {
  orderFoods.clear();
  if (menuFoods.empty()) return;
  // The limits may be given in either order and are raised to at least 1: 5 and 2 give 2 to 5
  // items, 0 and 0 give exactly one.
  int low = std::min(minIngredientsAmount, maxIngredientsAmount);
  int high = std::max(minIngredientsAmount, maxIngredientsAmount);
  // No order is empty.
  low = std::max(low, 1);
  high = std::max(high, low);
  const int n = Random(low, high + 1);
  // Layers are used only when the menu has both bottoms and tops; otherwise every position draws
  // from the whole menu.
  const bool anyFood = bottomFoods.empty() || topFoods.empty();
  for (int i = 0; i < n; ++i) {
    const std::vector<engine::Handle<Template48Food>>* list = &menuFoods;
    // Three items become bottom, mid, top, and two become bottom, top. A single item is a bottom,
    // because the first position is tested before the last. An empty middle list falls back to the
    // whole menu.
    if (!anyFood) list = i == 0 ? &bottomFoods : i == n - 1 ? &topFoods : &midFoods;
    if (list->empty()) list = &menuFoods;
    RandomFood(i, i == 0 ? 0 : orderFoodOffsetY, *list);
  }

  auto made = engine::Object::Create(ORDER_FOODS);
  cont = made;
  // Tells whether the box has its first picture yet. That picture sets all four edges; comparing
  // it with the initial zeros would stretch the box to the origin.
  bool any = false;
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  for (const auto& handle : orderFoods) {
    PlayObj* picture = handle.get();
    if (!picture) continue;
    const engine::Vector3 at = picture->transform().position();
    const engine::Vector2 size = PictureSize(picture->object());
    const float x0 = at.x - size.x / 2, x1 = at.x + size.x / 2, y0 = at.y - size.y / 2, y1 = at.y + size.y / 2;
    minX = any ? std::min(minX, x0) : x0;
    maxX = any ? std::max(maxX, x1) : x1;
    minY = any ? std::min(minY, y0) : y0;
    maxY = any ? std::max(maxY, y1) : y1;
    any = true;
  }
  // The container goes to the centre of the box before the pictures are attached, so the later
  // scaling shrinks them around their middle and moving the container brings that middle onto the
  // card.
  made->transform().SetPosition(engine::Vector3((minX + maxX) / 2, (minY + maxY) / 2, 0));
  for (const auto& handle : orderFoods)
    if (PlayObj* picture = handle.get()) picture->transform().SetParent(&made->transform(), true);

  PlayObj* card = orderCard.get();
  if (card) {
    float cardWidth = 0, cardHeight = 0;
    if (auto* sprite = card->GetComponent<engine::SpriteRenderer>(); sprite && sprite->sprite) {
      const engine::Vector3 size = sprite->sprite->bounds().size();
      const engine::Vector3& scale = card->transform().localScale();
      cardWidth = size.x * scale.x;
      cardHeight = size.y * scale.y;
    }
    const float scale = FitScale(cardWidth, cardHeight, maxX - minX, maxY - minY);
    made->transform().SetLocalScale(engine::Vector3(scale, scale, 1));
    // The card's first child marks where the order belongs; a card without children is used
    // itself.
    const engine::Transform& anchor =
        card->transform().childCount() > 0 ? card->transform().GetChild(0) : card->transform();
    const engine::Vector3 to = anchor.position();
    made->transform().SetPosition(engine::Vector3(to.x, to.y, made->transform().position().z));
  }
  // The pictures' logical transforms follow the container.
  for (const auto& handle : orderFoods)
    if (PlayObj* picture = handle.get()) {
      picture->SetPosition(picture->transform().position());
      picture->SetScale(picture->transform().localScale());
    }
  // Order matters: this turns every food on, then RequireBottomFood turns the mid and top foods
  // off again where the dish has to begin with a bottom.
  DisableFoods(true);
  RequireBottomFood();
}

// Returns a scale between 0.5 and 1, using the tighter side and keeping 1 unit of the card's
// height free. A 3 by 5 card and a 4 by 8 box give 0.75 and 4 / 8 = 0.5, so 0.5. A 2 by 2 box
// would fit at 1.5 and is kept at 1, since pictures are never enlarged.
float Template48::FitScale(float cardWidth, float cardHeight, float boxWidth, float boxHeight) {
  // Written as negations so that NaN is caught along with the zero box of an order without
  // pictures.
  if (!(boxWidth > 0) || !(boxHeight > 0)) return 1;
  const float sy = std::fabs(cardHeight - 1) / boxHeight;
  const float sx = std::fabs(cardWidth) / boxWidth;
  float r = std::min(sx, sy);
  if (!std::isfinite(r) || r > 1 || r < 0) r = 1;
  // The lower limit wins over fitting: a 16 high box on that 5 high card asks for 0.25 and still
  // gets 0.5, so it reaches past the free height.
  return std::max(r, 0.5f);
}

PlayObj* Template48::RandomFood(int i, float offsetY, const std::vector<engine::Handle<Template48Food>>& foodList) {
  if (foodList.empty()) return nullptr;
  Template48Food* food = foodList[static_cast<std::size_t>(Random(0, static_cast<int>(foodList.size())))].get();
  if (!food) return nullptr;
  PlayObj* picture = food->SpawnFood();
  if (!picture) return nullptr;
  food->PlayOrderSound();
  orderFoods.push_back(picture->HandleAs<PlayObj>());
  if (auto* sprite = picture->GetComponent<engine::SpriteRenderer>()) {
    if (const auto* own = food->GetComponent<engine::SpriteRenderer>()) sprite->sprite = own->sprite;
    sprite->sortingOrder = 2;
  }
  engine::Vector3 at = picture->transform().position();
  // Puts the food's lower edge on the previous one's upper edge. With offsetY 1 and areaMinY -0.2
  // it stands at 1.2, and an areaMaxY of 0.3 makes the next offset 1.5. The first item and
  // decorations keep the height they were spawned at.
  if (i != 0 && !food->decorateItem) at.y = offsetY - food->areaMinY;
  // Each item gets its own depth, 0, -0.1, -0.2 and so on, so that stacked pictures do not share
  // one.
  at.z = -static_cast<float>(i) * 0.1f;
  MoveTo(*picture, at);
  orderFoodOffsetY = at.y + food->areaMaxY;
  return picture;
}

// The argument is the new touch state: true lets the foods be touched, false blocks them.
void Template48::DisableFoods(bool enable) {
  for (const auto& handle : menuFoods)
    if (Template48Food* food = handle.get()) food->touchesEnabled = enable;
}

void Template48::DisableFoodsByType(FoodType type) {
  for (const auto& handle : menuFoods)
    if (Template48Food* food = handle.get(); food && food->foodType == type) food->touchesEnabled = false;
}

void Template48::RequireBottomFood() {
  // Applies only to an empty dish in the non-stacking game, and only when the menu has a bottom
  // food; without that last check nothing could be chosen at all.
  if (!spawnedFoods.empty() || stacking || !hasBottomFood || !firstItemMustBeBottomFood) return;
  DisableFoodsByType(FoodType::MID_FOOD);
  DisableFoodsByType(FoodType::TOP_FOOD);
}

// ---- Serving and paying ----

void Template48::OnFrame() {
  Template::OnFrame();
  if (state == STAT_COLLECTING_MONEY) {
    // Checked every frame in addition to CollectCoins, so the game also goes on when money objects
    // disappear without reporting a collection.
    if (IsMoneyCollected()) state = STAT_ENABLED;
    return;
  }
  if (state != STAT_ENABLED) return;
  // Can pay the client and switch the state to collecting, which is why the state is tested again
  // below.
  AutocompleteOrder();
  // The last client's money is collected before the end.
  if (state == STAT_ENABLED && clientServed == clientsAmount) PlayEndAnimationsAndSounds();
}

void Template48::AutocompleteOrder() {
  // Only the number of items decides when the dish is complete, not whether they are the right
  // ones. The empty check keeps a cleared order and a cleared dish, both of size 0, from counting
  // as served.
  if (!autocomplete || spawnedFoods.empty() || spawnedFoods.size() != orderFoods.size()) return;
  // Grading must come first, since ConsumeFoods empties the list that is graded.
  GiveCoinsForFood();
  ConsumeFoods(true);
}

// Stacking compares position by position; otherwise an ordered id only has to be somewhere in the
// dish. For the order 1, 2, 3 the dish 1, 2, 4 has two matches and is good, while 1, 4, 5 has one
// and is wrong.
int Template48::Grade(const std::vector<int>& order, const std::vector<int>& dish, bool stacking) {
  int matches = 0;
  if (stacking) {
    for (std::size_t j = 0; j < std::min(order.size(), dish.size()); ++j)
      if (order[j] == dish[j]) ++matches;
  } else {
    for (int id : order)
      if (std::find(dish.begin(), dish.end(), id) != dish.end()) ++matches;
  }
  const int count = static_cast<int>(order.size());
  if (dish.size() == order.size() && matches == count) return PERFECT_ORDER;
  // More than half must match: two of four gives 4 > 4, which fails, so exactly half is a wrong
  // order.
  if (matches * 2 > count && matches > 0) return GOOD_ORDER;
  return WRONG_ORDER;
}

void Template48::GiveCoinsForFood() {
  std::vector<int> order, dish;
  for (const auto& h : orderFoods)
    if (const PlayObj* o = h.get()) order.push_back(o->imgID);
  for (const auto& h : spawnedFoods)
    if (const PlayObj* o = h.get()) dish.push_back(o->imgID);
  Template48Client* client = CurrentClient();
  PlayObj* obj = ClientObj();
  switch (Grade(order, dish, stacking)) {
    case PERFECT_ORDER:
      if (obj) obj->TriggerEvent(Event::PERFECT);
      if (client) client->PlaySound(client->perfectSound);
      coinValue = giveCoins;
      expValue = giveExp;
      GiveCoins();
      break;
    case GOOD_ORDER:
      if (obj) obj->TriggerEvent(Event::CORRECT);
      if (client) client->PlaySound(client->goodSound);
      // Integer halves round down, so 5 coins become 2.
      coinValue = giveCoins / 2;
      expValue = giveExp / 2;
      GiveCoins();
      break;
    default:
      if (obj) obj->TriggerEvent(Event::WRONG);
      if (client) client->PlaySound(client->wrongSound);
      break;
  }
  // The client leaves after any grade, a wrong one included, so clientServed advances in every
  // case. Foods stay blocked until the next PlaceOrder.
  DestroyOrder(false);
  StartRoutine(ClientExitFromScene());
  DisableFoods(false);
}

void Template48::GiveCoins() {
  if (moneyList.empty()) {
    if (auto* coins = CoinSystem::instance.get()) coins->AddCoins(coinValue, moneyPosition);
    if (auto* levels = LevelUpSystem::instance.get()) levels->AddExp(expValue, moneyPosition);
    return;
  }
  bool first = true;
  for (const auto& handle : moneyList) {
    Template48Money* money = handle.get();
    if (!money) continue;
    // A full reward puts out all the money objects; a smaller one stops after the first that still
    // exists.
    if (!first && coinValue != giveCoins) break;
    money->GiveCoins();
    first = false;
  }
  state = STAT_COLLECTING_MONEY;
}

// Reached through a money object's onCollected, which OnCreate connected. It pays the amounts
// stored by GiveCoinsForFood, and the game resumes once no money is waiting.
void Template48::CollectCoins() {
  if (auto* coins = CoinSystem::instance.get()) coins->AddCoins(coinValue, moneyPosition);
  if (auto* levels = LevelUpSystem::instance.get()) levels->AddExp(expValue, moneyPosition);
  if (IsMoneyCollected()) state = STAT_ENABLED;
}

bool Template48::IsMoneyCollected() const {
  return std::none_of(moneyList.begin(), moneyList.end(), [](const engine::Handle<Template48Money>& handle) {
    const Template48Money* money = handle.get();
    // A money object that no longer exists counts as collected, so it cannot hold up the game.
    return money && money->Waiting();
  });
}

void Template48::DestroyOrder(bool) {
  // PlaceOrder attached the pictures to this container, so they go with it and only the handles
  // are left to clear.
  if (engine::Object* made = cont.get()) engine::Remove(made);
  cont = {};
  orderFoods.clear();
}

void Template48::ConsumeFoods(bool animate) {
  for (const auto& handle : spawnedFoods) {
    PlayObj* item = handle.get();
    if (!item) continue;
    // A dish handed straight to the client disappears at once; other items with an END animation
    // fade out in their own routine, which holds a handle because the list is cleared below.
    if (animate && item->HasAnimationSlot(Event::END) && !draggedDirectlyToClient)
      StartRoutine(FadeOutSpawnedFood(handle));
    else
      engine::Remove(&item->object());
  }
  spawnedFoods.clear();
  ++dishesServed;
  for (auto* item : engine::Engine::Current().FindComponentsOfType<Template48FoodCont>()) item->SetEnabled(false);
}

engine::Routine Template48::FadeOutSpawnedFood(engine::Handle<PlayObj> food) {
  co_await engine::WaitSeconds{0.5f};
  PlayObj* item = food.get();
  if (!item) co_return;
  item->TriggerEvent(Event::END);
  if (item->HasAnimationSlot(Event::END)) co_await WaitForAnimation(food, Event::END);
  // Read again, because the item can be removed while its animation is being waited for.
  if (PlayObj* still = food.get()) engine::Remove(&still->object());
}

engine::Routine Template48::ClientExitFromScene() {
  // The card leaves before the client does, each waiting for its END animation where it has one.
  if (PlayObj* card = orderCard.get()) {
    if (card->HasAnimationSlot(Event::END)) {
      card->TriggerEvent(Event::END);
      co_await WaitForAnimation(orderCard, Event::END);
    } else {
      card->SetVisible(false);
    }
  }
  if (PlayObj* client = ClientObj()) {
    const engine::Handle<PlayObj> handle = client->HandleAs<PlayObj>();
    client->TriggerEvent(Event::END);
    if (client->HasAnimationSlot(Event::END)) co_await WaitForAnimation(handle, Event::END);
    if (PlayObj* c = handle.get()) {
      c->StopParticle(Event::CORRECT);
      c->StopParticle(Event::WRONG);
      c->StopParticle(Event::PERFECT);
      c->SetVisible(false);
    }
  }
  // Must stay last: raising the count lets NewClient pick a new clientIndex, while the steps above
  // still rely on the index of the client who is leaving.
  clientServed += 1;
}

// ---- The dish ----

void Template48::AddFoodToList(PlayObj& copy, bool draggedDirectly) {
  const Template48FoodCont* item = DishItem(copy);
  const FoodType type = item ? item->foodType : FoodType::MID_FOOD;
  const bool decorate = item && item->decorateItem;
  // A new bottom replaces the old one, and without stacking any type replaces its own kind. This
  // happens before the copy joins the list, or the copy would remove itself.
  if (type == FoodType::BOTTOM_FOOD || !stacking) SwapFood(type);
  engine::Vector3 at = copy.transform().position();
  if (spawnedFoods.empty() || type == FoodType::BOTTOM_FOOD || decorate) {
    if (!foodCont) foodCont = engine::Object::Create(FOOD_CONT);
    // The container is moved before the copy is attached, so the copy is not carried along from
    // where it was dropped.
    if (const PlayObj* card = orderCard.get()) foodCont->transform().SetPosition(card->transform().position());
    if (type == FoodType::BOTTOM_FOOD) at.z = 0;
  }
  copy.transform().SetParent(&foodCont->transform(), true);
  if (auto* sprite = copy.GetComponent<engine::SpriteRenderer>()) sprite->sortingOrder = 2;
  // Sets the copy's lower edge on the top item's upper edge. A top at y 1 with areaMaxY 0.5 and a
  // copy with areaMinY -0.2 give 1.7; with two items in the dish the depth is -(2 + 3) / 10 =
  // -0.5.
  if (!decorate && type != FoodType::BOTTOM_FOOD && !spawnedFoods.empty()) {
    if (const PlayObj* top = spawnedFoods.back().get()) {
      const Template48FoodCont* below = DishItem(*top);
      const float minY = copy.GetComponent<engine::SpriteRenderer>() && item ? item->areaMinY : 0;
      at.y = top->transform().position().y + (below ? below->areaMaxY : 0) - minY;
      at.z = -static_cast<float>(spawnedFoods.size() + 3) / 10.0f;
    }
  }
  MoveTo(copy, at);
  // A bottom goes to the front even when it comes late, so back() stays the topmost item and the
  // positions still match the order when stacking is graded.
  if (type == FoodType::BOTTOM_FOOD)
    spawnedFoods.insert(spawnedFoods.begin(), copy.HandleAs<PlayObj>());
  else
    spawnedFoods.push_back(copy.HandleAs<PlayObj>());
  draggedDirectlyToClient = draggedDirectly;
  // Lifts the restriction set by RequireBottomFood now that the dish has an item.
  DisableFoods(true);
}

void Template48::SwapFood(FoodType type) {
  // Handles whose object is gone are dropped in the same pass, whatever type is being replaced.
  std::erase_if(spawnedFoods, [type](const engine::Handle<PlayObj>& handle) {
    PlayObj* item = handle.get();
    if (!item) return true;
    const Template48FoodCont* dish = DishItem(*item);
    if (!dish || dish->foodType != type) return false;
    engine::Remove(&item->object());
    return true;
  });
}

// Works out where a food will land before it is added. When stacking on an existing dish it keeps
// the given x and takes its height and depth from the top item; otherwise the given position is
// used unchanged.
engine::Vector3 Template48::SpawnPosition(const engine::Transform& transf, engine::Object& go) {
  if (!stacking) return transf.position();
  auto* sprite = go.GetComponent<engine::SpriteRenderer>();
  if (sprite) sprite->sortingOrder = 2;
  if (spawnedFoods.empty() || !spawnedFoods.back()) return transf.position();
  const PlayObj& top = *spawnedFoods.back();
  const Template48FoodCont* below = DishItem(top);
  const Template48FoodCont* mine = go.GetComponent<Template48FoodCont>();
  const engine::Vector3 topAt = top.transform().position();
  const float y = sprite ? topAt.y + (below ? below->areaMaxY : 0) - (mine ? mine->areaMinY : 0) : 0;
  return engine::Vector3(transf.position().x, y, topAt.z);
}

void Template48::RemoveLastFood() {
  if (!spawnedFoods.empty()) {
    if (PlayObj* last = spawnedFoods.back().get()) engine::Remove(&last->object());
    spawnedFoods.pop_back();
  }
  // If that was the last item, the dish has to begin with a bottom food again.
  RequireBottomFood();
}

// Only takes the item off the list; the object itself is left to the caller.
void Template48::RemoveFood(PlayObj& food) {
  std::erase_if(spawnedFoods, [&food](const engine::Handle<PlayObj>& handle) { return handle.get() == &food; });
  RequireBottomFood();
}

void Template48::PlayDropSound() {
  const PlayObj::ApixSound* sound = onFoodDropSound.get();
  if (!sound || !sound->audioClip) return;
  AudioPlayer::PlayAudioClip(sound->audioClip, audioSource.get(), sound->audioVoulme, sound->soundEndCheck, false);
}

bool Template48::ThrownAwayFood(const engine::Collider2D& collider) {
  // The clear button is tested first, so food touching both counts as dropped there and the bin is
  // not told to hide.
  if (const engine::BoxCollider2D* clear = btnClear.get(); clear && collider.IsTouching(*clear)) {
    PlayDropSound();
    return true;
  }
  if (const engine::BoxCollider2D* bin = trashBinCollider.get(); bin && collider.IsTouching(*bin)) {
    PlayDropSound();
    ShowTrashBin(false);
    return true;
  }
  return false;
}

bool Template48::FoodDraggedDirectlyToClient(const engine::Collider2D& collider) {
  // Only an order of fewer than two items can be handed over without building a dish first.
  if (orderFoods.size() >= 2) return false;
  const PlayObj* client = ClientObj();
  const auto* area = client ? client->GetComponent<engine::PolygonCollider2D>() : nullptr;
  return area && area->IsTouching(collider);
}

void Template48::ShowTrashBin(bool show) {
  PlayObj* bin = trashBin.get();
  if (!bin) return;
  if (show) {
    bin->SetVisible(true);
    bin->TriggerEvent(Event::START);
  } else if (bin->HasAnimationSlot(Event::END)) {
    // With an END animation the bin is not hidden here; only a bin without one is switched off
    // directly.
    bin->TriggerEvent(Event::END);
  } else {
    bin->SetVisible(false);
  }
}

}  // namespace Vantor
