// The old shared-object reader over arbitrary bytes.

#include <vector>

#include "framework/shared_object_parser.h"
#include "framework/so_reader.h"
#include "fuzz/fuzz_target.h"
#include "sol_writer.h"

// The bytes are copied into a reader, and whatever Read returns is ignored, so the bound below
// must hold for rejected or half-read input too. The empty callback drops the text it is given.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Vantor::SOReader reader(std::vector<std::uint8_t>(data, data + size));
  Vantor::SharedObject so;
  Vantor::SharedObjectParser::Read(reader, so, [](const std::string&) {});
  if (so.values.size() > size) __builtin_trap();  // every value takes at least one byte
  return 0;
}

// The driver runs each seed whole once, but cuts mutated input to 4096 bytes, so the
// 1,048,576-byte value is only exercised unmutated.
std::vector<std::string> FuzzSeeds() {
  return {
      SolWriter().False("f").True("t").Int("i", -5).Double("d", 100.0).String("s", "hello").StringRef("r", 4).Bytes(),
      SolWriter().Int("resource_7_offset_x", 50).NameRef(0, "\x04\x05").Entry("a", "\x09\x01\x01").Bytes("global"),
      SolWriter().String("scene_3_Purchased_Items", "{\"bought_items\":[]}").String("e", "").Bytes("x", 7),
      // Large: a value of 1 MB.
      SolWriter().String("big", std::string(1 << 20, 'x')).Int("after", 1).Bytes(),
  };
}
