/*
 * Exercises in-game ad units built from scene data against a connector that counts what it is
 * asked to do. When a unit becomes active it registers with AdServices, which informs the
 * connector, and requests an ad; the connector accepts by marking the unit as showing. Clicks go
 * the other way, from a handler on a child object to the unit, which raises its interaction event.
 * The tests follow the unit's states, the registration counts and the switches that turn clicks
 * off.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ad_services_fixture.h"
#include "ads/in_game_ad_unit.h"
#include "ads/in_game_ad_unit_click_handler.h"
#include "engine/object.h"
#include "engine/physics/collider_2d.h"
#include "engine/pointer/pointer_event_data.h"
#include "engine/prefab.h"
#include "engine/render/renderer.h"
#include "engine/ui/graphic.h"

namespace {

using Kestrova::Ads::AdServices;
using Kestrova::Ads::AdShowParameters;
using Kestrova::Ads::InGameAdUnit;
using Kestrova::Ads::InGameAdUnitClickHandler;

// A connector that would draw into in-game units: it counts the units joining and leaving and the
// units it is asked to draw into, and marks them showing when `draws`.
class DrawingConnector : public test_support::ScriptedAdService {
 public:
  // The id 4 has to match the network and ad entries in the configuration that SetUp starts with.
  DrawingConnector() : ScriptedAdService(4, "drawing") {}
  bool ShowInGameAd(const std::shared_ptr<Kestrova::Ads::AdData>& ad, const AdShowParameters& parameters) override {
    // Counted before the decline, so a refused request is still visible to the test.
    ++draw_requests;
    if (!draws) return false;
    // The parameters carry a general component; the cast gives null for anything but an in-game
    // unit. SetShowing is what moves the unit from Enabled to ShowingAd.
    if (auto* unit = dynamic_cast<InGameAdUnit*>(parameters.in_game_ad_unit.get())) unit->SetShowing(ad->service());
    return true;
  }
  bool draws = true;
  int draw_requests = 0;
  int added = 0;
  int removed = 0;

 protected:
  // Counts registrations, not units: a unit that is switched off and on again is added twice.
  void OnAddInGameAdUnit(const engine::Handle<engine::Component>&) override { ++added; }
  void OnRemoveInGameAdUnit(const engine::Handle<engine::Component>&) override { ++removed; }
};

// The orchestrator running with an "in_game" location of the drawing connector; units are built
// from scene data.
class InGameAdUnitTest : public AdServicesFixture {
 protected:
  void SetUp() override {
    AdServicesFixture::SetUp();
    connector = std::make_shared<DrawingConnector>();
    // Registered before the start, so the orchestrator finds this connector when it reads network
    // 4 from the configuration.
    AdServices::RegisterAdService(connector);
    ASSERT_TRUE(Start(Config({Net(4, "drawing")}, {Location("in_game", 1, {Ad(4, "ig", "in_game")})})));
    Step();
  }
  // An object with a unit (its fields from `unit`) and, on a child, a click handler with `parts`.
  engine::Handle<engine::Object> Build(const nlohmann::json& unit,
                                       const nlohmann::json& parts = nlohmann::json::array()) {
    nlohmann::json handlerComponents = parts;
    // The handler is listed after the parts it controls, such as the image or the collider.
    handlerComponents.push_back({{"type", "InGameAdUnitClickHandler"}});
    // A test may pass {}, which is a JSON null; assigning the type key turns it into an object.
    nlohmann::json unitComponent = unit;
    unitComponent["type"] = "InGameAdUnit";
    // The placeholder child has an id so that a unit's "Placeholder" field can refer to it.
    const nlohmann::json data = {
        {"name", "ad_unit"},
        {"components", {unitComponent}},
        {"children",
         {{{"name", "placeholder"}, {"id", "placeholder"}, {"components", {{{"type", "SpriteRenderer"}}}}},
          {{"name", "click"}, {"components", handlerComponents}}}}};
    engine::Prefab prefab("unit", "unit.prefab.json", data);
    return engine::Instantiate(prefab);
  }
  static InGameAdUnit* Unit(const engine::Handle<engine::Object>& object) {
    return object->GetComponent<InGameAdUnit>();
  }
  static InGameAdUnitClickHandler* Handler(const engine::Handle<engine::Object>& object) {
    // The handler sits on the child, so it has to find its unit further up the hierarchy.
    return object->FindChild("click")->GetComponent<InGameAdUnitClickHandler>();
  }
  std::shared_ptr<DrawingConnector> connector;
};

TEST_F(InGameAdUnitTest, RegistersAndAsksForAnAdEachTimeItBecomesActive) {
  auto object = Build({});
  InGameAdUnit* unit = Unit(object);
  EXPECT_EQ(connector->added, 1);
  // The request has already been made by the time Build returns; the test never calls Show() for
  // it.
  EXPECT_EQ(connector->draw_requests, 1);
  EXPECT_EQ(unit->CurrentState(), InGameAdUnit::State::ShowingAd);
  EXPECT_EQ(unit->ActiveService(), connector);
  EXPECT_EQ(AdServices::state(), AdServices::STATE_ENABLED) << "no showing state for an in-game unit";
  EXPECT_FALSE(unit->Show()) << "not while it shows";

  // Switching the unit off unregisters it and clears its service; switching it on registers it and
  // requests an ad again.
  unit->SetEnabled(false);
  EXPECT_EQ(connector->removed, 1);
  EXPECT_EQ(unit->CurrentState(), InGameAdUnit::State::Disabled);
  EXPECT_EQ(unit->ActiveService(), nullptr);
  unit->SetEnabled(true);
  EXPECT_EQ(connector->added, 2);
  EXPECT_EQ(connector->removed, 1);
  EXPECT_EQ(connector->draw_requests, 2);
  EXPECT_EQ(AdServices::GetInGameAdUnits().size(), 1u);

  // The unit is already in the list, so the connector is not told again and the count stays at 2.
  AdServices::AddInGameAdUnit(unit->handle());
  EXPECT_EQ(connector->added, 2) << "registering twice raises nothing";

  // A connector that declines: the unit stays enabled and does not ask again by itself.
  connector->draws = false;
  unit->Reset();
  EXPECT_EQ(unit->CurrentState(), InGameAdUnit::State::Disabled);
  // After Reset() the unit is Disabled, so this call is ignored even though the connector is
  // valid.
  unit->SetShowing(connector);
  EXPECT_EQ(unit->CurrentState(), InGameAdUnit::State::Disabled) << "SetShowing only from Enabled";
  engine::Remove(object.get());
  // The removal takes effect with the next frame, so the step has to come before the checks. It
  // adds one to the single removal counted earlier.
  Step();
  EXPECT_EQ(connector->removed, 2);
  EXPECT_TRUE(AdServices::GetInGameAdUnits().empty());
}

TEST_F(InGameAdUnitTest, TheDefaultConnectorDeclinesAndNothingShows) {
  // The mended default: a connector that keeps the base ShowInGameAd puts nothing on screen.
  AdServices::ResetForTests();
  auto plain = Connector(4, "plain");
  ASSERT_TRUE(Start(Config({Net(4, "plain")}, {Location("in_game", 1, {Ad(4, "ig", "in_game")})})));
  Step();
  // Makes sure an ad is available. Without this, the unit could stay empty for lack of an ad, not
  // because the connector declined.
  ASSERT_TRUE(AdServices::CanShowAd(Kestrova::Ads::AdLocation::KEYWORD_IN_GAME, false));
  auto object = Build({});
  InGameAdUnit* unit = Unit(object);
  // Enabled, not ShowingAd: the unit is active and registered but has no ad.
  EXPECT_EQ(unit->CurrentState(), InGameAdUnit::State::Enabled);
  EXPECT_FALSE(unit->Show());
  // A declined in-game request must not turn into an ordinary show on the same connector.
  EXPECT_TRUE(plain->ShowRequests().empty());
  EXPECT_EQ(AdServices::state(), AdServices::STATE_ENABLED);
  EXPECT_EQ(AdServices::active_service, nullptr);
}

TEST_F(InGameAdUnitTest, HandleClickOffStopsClicksForEachRenderType) {
  struct Case {
    InGameAdUnit::RenderType type;
    const char* part;  // what the handler's object carries
  };
  // A UI unit is clicked through a graphic, while mesh and sprite units are clicked through a
  // collider.
  for (const Case& c :
       {Case{InGameAdUnit::RenderType::UI, "Image"}, Case{InGameAdUnit::RenderType::Mesh, "BoxCollider2D"},
        Case{InGameAdUnit::RenderType::Sprite, "BoxCollider2D"}}) {
    SCOPED_TRACE(c.part + std::string(" ") + std::to_string(static_cast<int>(c.type)));
    auto object = Build({{"AdRenderType", static_cast<int>(c.type)}}, {{{"type", c.part}}});
    InGameAdUnit* unit = Unit(object);
    InGameAdUnitClickHandler* handler = Handler(object);
    int interactions = 0;
    std::vector<bool> changes;
    unit->InteractEvent.Add([&](InGameAdUnit& sender) {
      EXPECT_EQ(&sender, unit);
      ++interactions;
    });
    unit->HandleClickStateChangedEvent.Add([&](InGameAdUnit&, bool value) { changes.push_back(value); });
    engine::PointerEventData event;
    // Calls both entry points directly, without any hit testing, so one round is two interactions.
    // When clicks are off, the handler itself must ignore them.
    auto clickBoth = [&] {
      handler->OnPointerClick(event);
      handler->OnColliderReleased();
    };
    // Each case carries just one of these parts, so one pointer is null and the checks on it are
    // skipped.
    auto* graphic = handler->GetComponent<engine::Graphic>();
    auto* collider = handler->GetComponent<engine::Collider2D>();
    clickBoth();
    EXPECT_EQ(interactions, 2);

    // Called twice to show that only a real change raises the event, hence the single false below.
    unit->SetHandleClick(false);
    unit->SetHandleClick(false);
    EXPECT_EQ(changes, std::vector<bool>{false}) << "the same value again raises nothing";
    EXPECT_FALSE(handler->enabled());
    if (graphic) {
      EXPECT_FALSE(graphic->raycastTarget);
    }
    if (collider) {
      EXPECT_FALSE(collider->enabled());
    }
    clickBoth();
    // Still the 2 from the first round: the clicks made while off added nothing.
    EXPECT_EQ(interactions, 2);

    unit->SetHandleClick(true);
    EXPECT_TRUE(handler->enabled());
    if (graphic) {
      EXPECT_TRUE(graphic->raycastTarget);
    }
    if (collider) {
      EXPECT_TRUE(collider->enabled());
    }
    clickBoth();
    // The 2 from before plus 2 from this round, so clicks work again after being switched back on.
    EXPECT_EQ(interactions, 4);
    // Removed at once, because the callbacks refer to locals of this loop pass and the next case
    // builds a new object.
    engine::RemoveImmediate(object.get());
  }
}

TEST_F(InGameAdUnitTest, DataFlagsAtCreation) {
  // A unit built with its click handling off starts with the handler off; one that does not take
  // clicks raises nothing; the placeholder's drawing goes off at creation unless the data says not.
  auto quiet = Build({{"handleClick", false}, {"InteractableUnit", false}, {"Placeholder", {{"ref", "placeholder"}}}},
                     {{{"type", "BoxCollider2D"}}});
  EXPECT_FALSE(Handler(quiet)->enabled());
  int interactions = 0;
  Unit(quiet)->InteractEvent.Add([&](InGameAdUnit&) { ++interactions; });
  // Called on the unit directly, past the disabled handler, so the missing event is due to
  // "InteractableUnit" alone.
  Unit(quiet)->Interact();
  EXPECT_EQ(interactions, 0);
  // The data does not mention the renderer flag, so this is the default: the placeholder's drawing
  // is turned off.
  EXPECT_FALSE(quiet->FindChild("placeholder")->GetComponent<engine::Renderer>()->enabled());

  auto shown = Build({{"deactivatePlaceholderRendererOnAwake", false}, {"Placeholder", {{"ref", "placeholder"}}}});
  EXPECT_TRUE(shown->FindChild("placeholder")->GetComponent<engine::Renderer>()->enabled());
  EXPECT_TRUE(Handler(shown)->enabled());
}

TEST_F(InGameAdUnitTest, AHandlerWithoutAUnitSwitchesItselfOff) {
  auto object = engine::Object::Create("lonely");
  // The object has no unit on it and no parent, so the handler finds nothing and is off as soon as
  // it is added.
  auto* handler = object->AddComponent<InGameAdUnitClickHandler>();
  EXPECT_FALSE(handler->enabled());
  EXPECT_EQ(handler->AdUnit(), nullptr);
  engine::PointerEventData event;
  handler->OnPointerClick(event);  // nothing to reach, nothing breaks
}

}  // namespace
