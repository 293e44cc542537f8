/*
 * Tests copying one component's values onto another of the same class. CopySubject declares
 * members of several kinds over a base with a field of its own, and `Fill` gives the numeric ones
 * the same number, so the tests can tell which members were copied and which kept the target's
 * value. A successful copy returns the target; a refused one returns null and changes nothing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/component_registry.h"
#include "engine/engine_fixture.h"
#include "engine/object.h"
#include "templates/play/extensions.h"

namespace {

using Vantor::Extensions;

class CopyBase : public engine::Component {
  ENGINE_CLASS(CopyBase, engine::Component)

 public:
  int baseValue = 0;
  static void DescribeOwnMembers(engine::OwnMemberBuilder<CopyBase>& m) { m.Public("baseValue", &CopyBase::baseValue); }
};

// Own members of every kind: fields public and not, a shared list, a reference and three properties
// (settable, read-only, and one whose setter fails).
class CopySubject : public CopyBase {
  ENGINE_CLASS(CopySubject, CopyBase)

 public:
  int count = 0;
  // Each component starts with a list of its own, so two components hold the same list only after
  // a copy took over the pointer.
  std::shared_ptr<std::vector<int>> list = std::make_shared<std::vector<int>>();
  engine::Handle<engine::Object> target;
  int settable() const { return settable_; }
  void SetSettable(int v) { settable_ = v; }
  int readOnly() const { return readOnly_; }
  void SetReadOnlyForTest(int v) { readOnly_ = v; }
  int fragile() const { return fragile_; }
  void SetFragile(int v) {
    // Throws before the assignment, so a refused value leaves the old one in place.
    if (v < 0) throw std::invalid_argument("negative");
    fragile_ = v;
  }
  // Stores without the check, so that a source can hold a value which the copy's call to
  // SetFragile will refuse.
  void ForceFragile(int v) { fragile_ = v; }
  int hidden() const { return hidden_; }
  void SetHidden(int v) { hidden_ = v; }

  static void DescribeOwnMembers(engine::OwnMemberBuilder<CopySubject>& m) {
    // "fragile" has to stay ahead of "settable": the failing-setter test relies on the copy going
    // on to a property after the one that threw.
    m.Property("fragile", true, [](const CopySubject& from, CopySubject& to) { to.SetFragile(from.fragile()); })
        .Property("settable", true, [](const CopySubject& from, CopySubject& to) { to.SetSettable(from.settable()); })
        .ReadOnly("readOnly", true)
        .Public("count", &CopySubject::count)
        .Public("list", &CopySubject::list)
        .Public("target", &CopySubject::target)
        .NonPublic("hidden_", &CopySubject::hidden_);
  }

 private:
  int settable_ = 0;
  int readOnly_ = 0;
  int fragile_ = 0;
  int hidden_ = 0;
};

class CopyDerived : public CopySubject {
  ENGINE_CLASS(CopyDerived, CopySubject)

 public:
  int extra = 0;
  static void DescribeOwnMembers(engine::OwnMemberBuilder<CopyDerived>& m) { m.Public("extra", &CopyDerived::extra); }
};

ENGINE_REGISTER_COMPONENT(CopyDerived);

class ExtensionsTest : public EngineTest {
 protected:
  CopySubject* Subject(const char* name, int value) {
    auto* c = engine::Object::Create(name)->AddComponent<CopySubject>();
    Fill(*c, value);
    return c;
  }
  // The value must not be negative, since SetFragile throws on that. Each call appends one entry
  // to the list, so a component may be filled only once if ExpectUnchanged is to hold.
  static void Fill(CopySubject& c, int value) {
    c.baseValue = value;
    c.count = value;
    c.list->push_back(value);
    c.SetSettable(value);
    c.SetReadOnlyForTest(value);
    c.SetFragile(value);
    c.SetHidden(value);
  }
  // The target keeps exactly the values Fill gave it.
  static void ExpectUnchanged(const CopySubject& c, int value) {
    EXPECT_EQ(c.baseValue, value);
    EXPECT_EQ(c.count, value);
    EXPECT_EQ(c.settable(), value);
    EXPECT_EQ(c.readOnly(), value);
    EXPECT_EQ(c.fragile(), value);
    EXPECT_EQ(c.hidden(), value);
    EXPECT_EQ(*c.list, std::vector<int>{value});
  }
};

TEST_F(ExtensionsTest, CopiesOwnMembersOnlySkippingWhatCannotBeWritten) {
  CopySubject* source = Subject("Source", 7);
  auto ref = engine::Object::Create("Referenced");
  source->target = ref;
  CopySubject* target = Subject("Target", 1);

  EXPECT_EQ(Extensions::GetCopyOf(target, source), target);
  EXPECT_EQ(target->count, 7);
  EXPECT_EQ(target->settable(), 7);
  EXPECT_EQ(target->hidden(), 7);  // non-public members too
  EXPECT_EQ(target->fragile(), 7);
  EXPECT_EQ(target->readOnly(), 1);       // read-only: skipped
  EXPECT_EQ(target->baseValue, 1);        // declared by the base: keeps the target's value
  EXPECT_EQ(target->list, source->list);  // one list, shared
  EXPECT_EQ(target->target.get(), ref.get());
}

TEST_F(ExtensionsTest, FailingSetterSkipsOnlyItsOwnProperty) {
  CopySubject* source = Subject("Source", 5);
  source->ForceFragile(-5);  // a value the target's setter refuses
  CopySubject* target = Subject("Target", 2);

  EXPECT_EQ(Extensions::GetCopyOf(target, source), target);
  // The refused -5 does not arrive: the exception stays inside the copy, and the target keeps its
  // own 2.
  EXPECT_EQ(target->fragile(), 2);
  EXPECT_EQ(target->settable(), 5);  // the property after it
  EXPECT_EQ(target->count, 5);       // and every field
  EXPECT_EQ(target->hidden(), 5);
}

TEST_F(ExtensionsTest, MissingDestroyedOrDerivedSourceCopiesNothing) {
  struct Case {
    const char* name;
    int kind;  // 0 missing, 1 destroyed, 2 derived class
  };
  for (const Case& c : {Case{"missing", 0}, Case{"destroyed", 1}, Case{"derived", 2}}) {
    SCOPED_TRACE(c.name);
    CopySubject* target = Subject("Target", 1);
    const CopySubject* source = nullptr;
    if (c.kind == 1) {
      CopySubject* gone = Subject("Gone", 8);
      engine::RemoveImmediate(gone);
      source = gone;
    } else if (c.kind == 2) {
      auto* derived = engine::Object::Create("Derived")->AddComponent<CopyDerived>();
      Fill(*derived, 8);
      // The pointer type is CopySubject, but the object is a CopyDerived: the copy asks for the
      // very same class, not merely a compatible one.
      source = derived;
    }
    EXPECT_EQ(Extensions::GetCopyOf(target, source), nullptr);
    ExpectUnchanged(*target, 1);
  }
}

TEST_F(ExtensionsTest, AddComponentKeepsTheNewComponentEvenWithoutASource) {
  auto go = engine::Object::Create("Go");
  // The type is named because nullptr gives nothing to deduce it from. The null result reports
  // that nothing was copied, not that nothing was added: the component is on the object all the
  // same.
  EXPECT_EQ(Extensions::AddComponent<CopySubject>(*go, nullptr), nullptr);
  auto all = go->GetComponents<CopySubject>();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0]->count, 0);
  EXPECT_TRUE(all[0]->list->empty());

  CopySubject* source = Subject("Source", 4);
  CopySubject* added = Extensions::AddComponent(*go, static_cast<const CopySubject*>(source));
  ASSERT_NE(added, nullptr);
  // The one left from the call without a source, plus this one.
  EXPECT_EQ(go->GetComponents<CopySubject>().size(), 2u);
  EXPECT_EQ(added->count, 4);
  // The source holds 4 here too, but base members are not copied, so the new component keeps its
  // default.
  EXPECT_EQ(added->baseValue, 0);
}

}  // namespace
