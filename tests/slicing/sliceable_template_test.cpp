/*
 * Raises the sliced event of a layer with and without a piece list and checks which handlers run,
 * in which order and with what argument: null when no list was given, otherwise a pointer to it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/component_registry.h"
#include "engine/engine_fixture.h"
#include "engine/object.h"
#include "slicing/sliceable_test_layer.h"

ENGINE_REGISTER_COMPONENT(TestSliceable);

namespace {

using Pieces = Vantor::SliceableTemplate::Pieces;

class SliceableTemplateTest : public EngineTest {};

TEST_F(SliceableTemplateTest, NoHandlerDoesNothing) {
  auto* layer = engine::Object::Create("Layer")->AddComponent<TestSliceable>();
  layer->InvokeOnSliced();
  layer->InvokeOnSliced(Pieces{});
  EXPECT_TRUE(layer->OnSliced.empty());
}

TEST_F(SliceableTemplateTest, HandlersRunInOrderWithOrWithoutTheList) {
  struct Case {
    const char* name;
    bool withList;
  };
  for (const Case& c : {Case{"no list", false}, Case{"pieces", true}}) {
    SCOPED_TRACE(c.name);
    auto* layer = engine::Object::Create("Layer")->AddComponent<TestSliceable>();
    Pieces pieces{engine::Object::Create("A"), engine::Object::Create("B")};
    std::vector<std::string> heard;
    // `heard` is captured by reference and lives for one loop turn, so this layer's event must not
    // be raised after that turn.
    layer->OnSliced +=
        [&](const Pieces* list) { heard.push_back(list ? "first:" + std::to_string(list->size()) : "first"); };
    // Reads entry 1, so a list passed here needs at least two pieces; A and B yield "second:B".
    layer->OnSliced += [&](const Pieces* list) { heard.push_back(list ? "second:" + (*list)[1]->name() : "second"); };
    if (c.withList) {
      layer->InvokeOnSliced(pieces);
      EXPECT_EQ(heard, (std::vector<std::string>{"first:2", "second:B"}));
    } else {
      layer->InvokeOnSliced();
      EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));
    }
  }
}

}  // namespace
