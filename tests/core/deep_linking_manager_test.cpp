/*
 * Follows a link from its URL to a controller method called with typed arguments. The
 * configuration asset says which links are enabled for a platform, controllers declare the routes
 * they serve, and the router needs both before it calls anything. Query values are bound by name
 * and converted to the parameter types; conversion failures go to the SDK debugging log and leave
 * a default value. The test controllers write each call as text, so a test compares calls and
 * logged lines. The shop controller must exist before a router is created.
 */
#include <string>
#include <vector>

#include "core/deep_linking/deep_linking_manager.h"
#include "core/deep_linking/i_deep_link_controller.h"
#include "core/deep_linking/uri_extensions.h"
#include "devtools/content_sdk_debugging.h"
#include "engine/application.h"
#include "engine/class_registry.h"
#include "engine/component_registry.h"
#include "engine/culture_info.h"
#include "engine/engine_fixture.h"
#include "engine/object.h"
#include "engine/resources.h"

namespace shop_links {

// No member has the value 0, so a 0 in a recorded call means the tab was absent or could not be
// converted.
enum class Tab { Coins = 1, Items = 2 };

}  // namespace shop_links

// Lets the router convert text to Tab, and must be declared before a route binds a method that
// takes one. Name appears in the conversion error, and Members lists the accepted names, which are
// compared with case.
template <>
struct Kestrova::DeepLinking::DeepLinkEnum<shop_links::Tab> {
  static const char* Name() { return "Tab"; }
  static std::vector<std::pair<std::string, shop_links::Tab>> Members() {
    return {{"Coins", shop_links::Tab::Coins}, {"Items", shop_links::Tab::Items}};
  }
};

namespace shop_links {

using namespace Kestrova::DeepLinking;

// A controller placed on a scene object.
class ShopLinks : public engine::Component, public IDeepLinkController {
  ENGINE_CLASS(ShopLinks, engine::Component)
  DL_CONTROLLER("Tests.ShopLinks", "shop", "shop")

 public:
  // Tests compare the whole list, so a missing, repeated or reordered call fails as well as a
  // wrong argument.
  std::vector<std::string> calls;

  void DeclareRoutes(DLRoutes& routes) override {
    // The names follow the order of the method's parameters: the first belongs to item, the second
    // to count. Changing the order here would bind query values to the wrong arguments. The outer
    // slashes of a route do not matter, since "/tabs" here, "/tabs/" in the configuration and
    // "shop/tabs" in a link all meet.
    routes.Route("open", "Open", &ShopLinks::Open, {"item", "count"})
        .Route("/tabs", "Tabs", &ShopLinks::Tabs, {"tab", "ids", "flag", "price"});
  }

 private:
  // The handlers can be private because their addresses are taken inside the class, in
  // DeclareRoutes.
  void Open(std::string item, int count) { calls.push_back("Open(" + item + "," + std::to_string(count) + ")"); }
  void Tabs(Tab tab, std::vector<int> ids, bool flag, float price) {
    std::string list;
    // Every id is followed by a semicolon, so three ids give "1;2;3;" and an empty list gives
    // nothing.
    for (int id : ids) list += std::to_string(id) + ";";
    calls.push_back("Tabs(" + std::to_string(static_cast<int>(tab)) + "," + list + "," + (flag ? "true" : "false") + "," +
                    std::to_string(price) + ")");
  }
};

// A plain controller with the default scheme, registered in code.
class PlainLinks : public IDeepLinkController {
  DL_CONTROLLER("Tests.PlainLinks", "plain")

 public:
  std::vector<std::string> calls;
  void DeclareRoutes(DLRoutes& routes) override { routes.Route("", "Home", &PlainLinks::Home, {"id"}); }

 private:
  void Home(long long id) { calls.push_back("Home(" + std::to_string(id) + ")"); }
};

// Declares routes but was never registered as a controller.
class UnmarkedLinks : public IDeepLinkController {
  // The macro alone does not make a class a controller for the router; the class registration
  // below is needed too.
  DL_CONTROLLER("Tests.UnmarkedLinks", "shop", "shop")

 public:
  void DeclareRoutes(DLRoutes& routes) override {}
};

ENGINE_REGISTER_COMPONENT(ShopLinks);
ENGINE_REGISTER_CLASS(ShopLinks, "Tests.ShopLinks", Kestrova::DeepLinking::IDeepLinkController);
// UnmarkedLinks must stay out of these registrations, because a test expects the router to turn it
// down.
ENGINE_REGISTER_CLASS(PlainLinks, "Tests.PlainLinks", Kestrova::DeepLinking::IDeepLinkController);

using Kestrova::Utils::Debug::Console::ContentSDKDebugging;

class DeepLinkingManagerTest : public EngineTest {
 protected:
  void SetUp() override {
    // The running platform's enabled entry holds six links, one of them disabled, which leaves
    // five. The ios entry and the disabled android entry add none. The links for "nobody" and
    // "SHOP" count as enabled although no call can come from them.
    game.Write("game/resources/DeepLinks.asset.json", R"({"class": "DeepLinkConfigObject", "fields": {
      "platform_deep_link_data": [
        {"enabled": true, "platform": "android", "deep_links": [
          {"enabled": true, "scheme": "shop", "authority": "shop", "route": "open"},
          {"enabled": true, "scheme": "shop", "authority": "shop", "route": "/tabs/"},
          {"enabled": true, "scheme": "shop", "authority": "nobody", "route": "open"},
          {"enabled": true, "scheme": "SHOP", "authority": "shop", "route": "upper"},
          {"enabled": false, "scheme": "shop", "authority": "shop", "route": "close"},
          {"enabled": true, "scheme": "motradl", "authority": "plain", "route": ""}]},
        {"enabled": true, "platform": "ios", "deep_links": [
          {"enabled": true, "scheme": "shop", "authority": "shop", "route": "ios"}]},
        {"enabled": false, "platform": "android", "deep_links": [
          {"enabled": true, "scheme": "shop", "authority": "shop", "route": "off"}]}]}})");
    EngineTest::SetUp();
  }

  // A router over the test configuration (or none) with the scene's shop controller.
  DeepLinkingManager* CreateRouter(bool with_config = true, const std::string& name = "DeepLinking") {
    auto holder = engine::Object::Create(name);
    // The object stays inactive until the router has its configuration and controllers, because
    // activation runs the set-up that reads them. That set-up can already deliver a launch link
    // before this function returns.
    holder->SetActive(false);
    auto* router = holder->AddComponent<DeepLinkingManager>();
    if (with_config) router->deep_link_config = engine->resources().Load<DeepLinkConfigObject>("DeepLinks");
    // Needs SetUpShop to have run, since shop is null until then.
    router->controllers.push_back(shop->handle());
    holder->SetActive(true);
    return router;
  }

  std::vector<std::string> SdkLines() const {
    std::vector<std::string> lines;
    // Inserting at the front reverses the snapshot, so the lines come out in the order they were
    // logged.
    for (const auto& line : ContentSDKDebugging::logQueue.Snapshot()) lines.insert(lines.begin(), line.message);
    return lines;
  }

  void SetUpShop() {
    shop_object = engine::Object::Create("Shop");
    shop = shop_object->AddComponent<ShopLinks>();
  }

  engine::Handle<engine::Object> shop_object;
  // The component belongs to the scene object, so this pointer must not be used once shop_object
  // is removed.
  ShopLinks* shop = nullptr;
};

TEST_F(DeepLinkingManagerTest, LinksAreMatchedBoundByNameAndConverted) {
  SetUpShop();
  auto* router = CreateRouter();
  EXPECT_EQ(router->enabled_deep_links().size(), 5u);  // android, enabled only

  struct Case {
    std::string url;
    std::vector<std::string> calls;
    std::string error;  // part of a logged line, or empty
  };
  // A value that fails to convert does not stop the call: "count=x" logs one error and passes 0.
  // One bad element spoils a whole array, so "1;x;3" arrives empty. Text is percent-decoded but a
  // plus sign stays, so "a+b%2Bc" becomes "a+b+c", and "1%3B2;3" splits into 1, 2 and 3. The value
  // 99999999999 exceeds the 32-bit limit of 2147483647. Links that match nothing are dropped
  // without a log line.
  const std::vector<Case> cases{
      {"shop://shop/open/?item=hat&count=3", {"Open(hat,3)"}, ""},
      {"SHOP://Shop/open?count=2", {"Open(,2)"}, ""},  // scheme and host parse lower-case
      {"shop://shop/open?item=red%20hat&count=x", {"Open(red hat,0)"},
       "[DeepLinking] Error! Provided parameter count cannot be converted to Int32. \nFull message: "},
      {"shop://shop/open?item=a+b%2Bc&count=99999999999", {"Open(a+b+c,0)"}, "Value was either too large or too small."},
      {"shop://shop/open?item=&count=1", {"Open(,1)"}, ""},  // an empty value is absent
      {"shop://shop/open?Item=x&count=1", {"Open(,1)"}, ""},  // names are case-sensitive
      {"shop://shop/open?item=a&item=b", {}, ""},             // a repeated name drops the link
      {"shop://shop/open#?item=frag", {"Open(,0)"}, ""},      // the fragment is not read
      {"shop://shop/tabs?tab=Items&ids=1%3B2;3&flag=TRUE&price=1.5", {"Tabs(2,1;2;3;,true,1.500000)"}, ""},
      {"shop://shop/tabs?tab=1", {"Tabs(1,,false,0.000000)"}, ""},  // the number of a defined member
      {"shop://shop/tabs?tab=7", {"Tabs(0,,false,0.000000)"}, "cannot be converted to Tab"},
      {"shop://shop/tabs?tab=items", {"Tabs(0,,false,0.000000)"}, "cannot be converted to Tab"},
      {"shop://shop/tabs?ids=1;x;3", {"Tabs(0,,false,0.000000)"}, "parameter ids cannot be converted to Int32[]"},
      {"shop://shop/tabs?flag=yes", {"Tabs(0,,false,0.000000)"}, "was not recognized as a valid Boolean"},
      {"shop://shop/close?item=a", {}, ""},   // configured but disabled
      {"shop://shop/ios", {}, ""},            // another platform's link
      {"shop://shop/off", {}, ""},            // a disabled platform entry
      {"shop://shop/upper", {}, ""},          // an upper-case configured scheme never matches
      {"shop://nobody/open?item=a", {}, ""},  // enabled, but no controller for it
      {"other://shop/open?item=a", {}, ""},
      {"not a link", {}, ""},
  };
  for (const auto& c : cases) {
    // One router serves all cases, so the calls and the log are emptied before each link.
    shop->calls.clear();
    ContentSDKDebugging::logQueue.Clear();
    router->OnDeepLinkActivated(c.url);
    EXPECT_EQ(shop->calls, c.calls) << c.url;
    const auto lines = SdkLines();
    if (c.error.empty()) {
      EXPECT_TRUE(lines.empty()) << c.url << ": " << (lines.empty() ? "" : lines[0]);
    } else {
      // Exactly one line is expected, and the assertion stops the test before lines[0] is read
      // from an empty list.
      ASSERT_EQ(lines.size(), 1u) << c.url;
      EXPECT_NE(lines[0].find(c.error), std::string::npos) << c.url << ": " << lines[0];
    }
  }
}

TEST_F(DeepLinkingManagerTest, NumbersFollowTheDevicesCulture) {
  SetUpShop();
  auto* router = CreateRouter();
  // The culture changes after the router is built, so the conversion has to consult it when the
  // link arrives. The comma is then the decimal separator, and "2,5" becomes 2.5.
  ASSERT_TRUE(engine::CultureInfo::SetCurrentCulture("de-DE"));
  router->OnDeepLinkActivated("shop://shop/tabs?price=2,5");
  EXPECT_EQ(shop->calls, (std::vector<std::string>{"Tabs(0,,false,2.500000)"}));
}

TEST_F(DeepLinkingManagerTest, LaunchLinkAndLaterLinksReachTheLiveRouterOnly) {
  SetUpShop();
  // Set before the router exists, because the launch link is picked up while the router is being
  // activated.
  engine->application().absoluteURL = "shop://shop/open?item=launch";
  CreateRouter();
  EXPECT_EQ(shop->calls, (std::vector<std::string>{"Open(launch,0)"}));
  EXPECT_EQ(ContentSDKDebugging::activated_debug_services,
            (std::vector<Kestrova::Utils::Debug::SDKDebug::ServiceName>{Kestrova::Utils::Debug::SDKDebug::ServiceName::DeepLinking}));

  // A second router (say, of the next scene) removes itself; the first keeps its table.
  engine->application().absoluteURL.clear();
  CreateRouter(false, "SecondRouter");
  // The removal is checked after a frame has passed, which gives it time to take effect.
  Frames(1);
  EXPECT_EQ(engine::Object::Find("SecondRouter"), nullptr);
  ASSERT_TRUE(DeepLinkingManager::instance);
  EXPECT_EQ(DeepLinkingManager::instance->object().name(), "DeepLinking");

  shop->calls.clear();
  // Goes through the application instead of a router pointer, so a single recorded call shows that
  // only one router is listening.
  engine->application().ActivateDeepLink("shop://shop/open?item=running");
  EXPECT_EQ(shop->calls, (std::vector<std::string>{"Open(running,0)"}));
}

TEST_F(DeepLinkingManagerTest, RegistrationChecksNullDuplicatesAndTheControllerMark) {
  SetUpShop();
  auto* router = CreateRouter();
  ContentSDKDebugging::logQueue.Clear();

  // CreateRouter has already registered this controller through the controllers list.
  router->RegisterController(shop->handle());  // again: warned, no second set of routes
  router->RegisterController(std::shared_ptr<IDeepLinkController>());
  auto unmarked = std::make_shared<UnmarkedLinks>();
  router->RegisterController(unmarked);
  auto plain = std::make_shared<PlainLinks>();
  router->RegisterController(plain);
  auto other = engine::Object::Create("NotAController");
  router->RegisterController(other->AddComponent<engine::Component>()->handle());

  EXPECT_EQ(SdkLines(), (std::vector<std::string>{
                            "[DeepLinking] Warning! Deep link controller of type 'ShopLinks' already registered",
                            "[DeepLinking] Error! Cannot register a null controller",
                            "[DeepLinking] Error! Cannot register controller. Class 'UnmarkedLinks' is missing DLControllerAttribute",
                            "[DeepLinking] Error! Cannot register controller. Class 'Component' is missing DLControllerAttribute",
                        }));
  ASSERT_NE(router->RoutesOf(DLControllerAttribute("shop", "shop")), nullptr);
  // Still the two routes open and tabs, so the repeated registration added none.
  EXPECT_EQ(router->RoutesOf(DLControllerAttribute("shop", "shop"))->size(), 2u);

  router->OnDeepLinkActivated("shop://shop/open?item=once");
  EXPECT_EQ(shop->calls, (std::vector<std::string>{"Open(once,0)"}));
  router->OnDeepLinkActivated("motradl://plain?id=-12");
  // This id does not fit in 32 bits, so it shows that the long long parameter is converted at full
  // width.
  router->OnDeepLinkActivated("motradl://plain/?id=9000000000");
  EXPECT_EQ(plain->calls, (std::vector<std::string>{"Home(-12)", "Home(9000000000)"}));

  // A controller whose object is gone is skipped.
  engine::RemoveImmediate(shop_object.get());
  // The test passes if this call returns. The recorded calls cannot be checked, because shop went
  // away with its object.
  router->OnDeepLinkActivated("shop://shop/open?item=gone");
}

TEST_F(DeepLinkingManagerTest, WithoutAConfigurationNoLinkIsAccepted) {
  SetUpShop();
  auto* router = CreateRouter(false);
  // The controller is registered, yet without a configuration the table is empty and its routes
  // cannot be reached.
  EXPECT_TRUE(router->enabled_deep_links().empty());
  router->OnDeepLinkActivated("shop://shop/open?item=hat");
  EXPECT_TRUE(shop->calls.empty());
}

TEST(UriExtensionsTest, QueryParametersFollowTheNamePattern) {
  // The result of TryParse is dereferenced unchecked, so every URL used here must be one that
  // parses.
  auto parse = [](const std::string& url) { return UriExtensions::ParseQueryString(*engine::Uri::TryParse(url)); };
  using Map = std::map<std::string, std::string>;
  EXPECT_EQ(parse("a://b/p?x=1&y.z=2&_q=3"), (Map{{"x", "1"}, {"y.z", "2"}, {"_q", "3"}}));
  // Pairs with a name that starts with a dot, an empty name or an empty value are skipped, and the
  // others are kept. Decoding is left to a later step, so "%41" comes back as written.
  EXPECT_EQ(parse("a://b/p?.x=1&=2&y=&z=%41"), (Map{{"z", "%41"}}));  // values stay undecoded
  // A further question mark separates pairs just as an ampersand does, and only the first equals
  // sign splits a pair, so y keeps "2=3".
  EXPECT_EQ(parse("a://b/p?x=1?y=2=3"), (Map{{"x", "1"}, {"y", "2=3"}}));
  // A repeated name voids the whole query instead of choosing a value, which is why the router
  // drops such a link.
  EXPECT_EQ(parse("a://b/p?x=1&x=2"), std::nullopt);
  // A very long value is read without trouble.
  EXPECT_EQ(parse("a://b/p?x=" + std::string(200000, 'v'))->at("x").size(), 200000u);
}

}  // namespace shop_links
