/*
 * Exercises the global class registry with two small animation classes that are registered at
 * namespace scope, outside the tests. The tests create objects by short or qualified name, list
 * the names that implement an interface, and add an entry by hand to see it removed again. The
 * expected lists and counts rely on these two being the sole registered implementers of the test
 * interfaces, so another registration under either interface changes the results.
 */
#include "engine/class_registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/engine_fixture.h"
#include "engine/native_class.h"

// Names that no animation kind of the game uses, so that short names stay unique.
namespace test_animations {

class IAnimation {
 public:
  virtual ~IAnimation() = default;
  virtual std::string Kind() const = 0;
};

class ISelfTest {
 public:
  virtual ~ISelfTest() = default;
};

class Animation_glow : public IAnimation {
 public:
  std::string Kind() const override { return "glow"; }
};

class Animation_tint : public IAnimation, public ISelfTest {
 public:
  std::string Kind() const override { return "tint"; }
};

}  // namespace test_animations

// The interfaces after the name are the ones a class can be asked for. Animation_glow is listed
// under one and Animation_tint under two, which the self-test lookups below depend on.
ENGINE_REGISTER_CLASS(test_animations::Animation_glow, "Kestrova.TestAnimations.Animation_glow", test_animations::IAnimation)
ENGINE_REGISTER_CLASS(test_animations::Animation_tint, "Kestrova.TestAnimations.Animation_tint",
                      test_animations::IAnimation, test_animations::ISelfTest)

namespace {

using engine::ClassRegistry;
using test_animations::IAnimation;
using test_animations::ISelfTest;

// An engine of its own: the classes a test adds go with it.
using ClassRegistryTest = EngineTest;

TEST_F(ClassRegistryTest, CreatesByShortOrQualifiedNameAsTheAskedInterface) {
  auto& registry = ClassRegistry::Global();
  auto by_short = registry.Create<IAnimation>("Animation_glow");
  auto by_qualified = registry.Create<IAnimation>("Kestrova.TestAnimations.Animation_tint");
  ASSERT_NE(by_short, nullptr);
  ASSERT_NE(by_qualified, nullptr);
  EXPECT_EQ(by_short->Kind(), "glow");
  EXPECT_EQ(by_qualified->Kind(), "tint");
  EXPECT_EQ(registry.Create<IAnimation>("Animation_missing"), nullptr);
  // A known name is not enough: the entry must also hold a factory for the asked interface,
  // otherwise the result is null just as for an unknown name.
  EXPECT_EQ(registry.Create<ISelfTest>("Animation_glow"), nullptr) << "registered, but not as a self-test";
  EXPECT_TRUE(registry.IsImplementer<ISelfTest>("Animation_tint"));
}

TEST_F(ClassRegistryTest, ListsEveryImplementerInNameOrder) {
  auto& registry = ClassRegistry::Global();
  EXPECT_EQ(registry.ImplementersOf<IAnimation>(),
            (std::vector<std::string>{"Kestrova.TestAnimations.Animation_glow", "Kestrova.TestAnimations.Animation_tint"}));
  EXPECT_EQ(registry.ImplementersOf<ISelfTest>(), (std::vector<std::string>{"Kestrova.TestAnimations.Animation_tint"}));
  EXPECT_EQ(registry.CreateAll<IAnimation>().size(), 2u);
}

TEST_F(ClassRegistryTest, RegistrationsOfTheLinkedLibrariesAreFound) {
  // Nothing in this program refers to the stand-in library of platform/: only its registration
  // object keeps it, so this fails if the linker drops it.
  const auto native = ClassRegistry::Global().ImplementersOf<engine::NativeClass>();
  EXPECT_NE(std::find(native.begin(), native.end(), "com.kestrova.standin.EchoLibrary"), native.end());
}

TEST_F(ClassRegistryTest, ResetForTestsDropsOnlyWhatTestsAdded) {
  auto& registry = ClassRegistry::Global();
  ClassRegistry::Entry extra;
  extra.qualified_name = "Kestrova.TestAnimations.Animation_extra";
  extra.short_name = "Animation_extra";
  // The inner cast to IAnimation* must come before the cast to void*. A void* carries no type, so
  // the pointer has to be that of the interface named by the type_index, which can differ from the
  // object's own address.
  extra.factories.emplace_back(std::type_index(typeid(IAnimation)),
                               [] { return static_cast<void*>(static_cast<IAnimation*>(new test_animations::Animation_glow())); });
  registry.Add(std::move(extra));
  EXPECT_EQ(registry.ImplementersOf<IAnimation>().size(), 3u);
  registry.ResetForTests();
  EXPECT_EQ(registry.ImplementersOf<IAnimation>().size(), 2u);
}

}  // namespace
