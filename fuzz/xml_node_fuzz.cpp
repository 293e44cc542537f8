// The XML reader over arbitrary text.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "framework/xml_node.h"
#include "fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The reader's warnings go to an engine's log, which keeps them to itself.
  static engine::Engine quiet_engine([] {
    engine::EngineOptions options;
    options.appFolder = std::filesystem::temp_directory_path() / "xml_node_fuzz";  // one folder for every run
    return options;
  }());
  Vantor::XMLNode root;
  root.Parse(std::string(reinterpret_cast<const char*>(data), size));
  // Every node reached from the root must lead back to it.
  std::vector<const Vantor::XMLNode*> open{&root};
  while (!open.empty()) {
    const Vantor::XMLNode* node = open.back();
    open.pop_back();
    for (const auto& child : node->children) {
      if (child->parent != node) __builtin_trap();
      open.push_back(child.get());
    }
  }
  return 0;
}

std::vector<std::string> FuzzSeeds() {
  return {
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!-- c -->\n<root a=\"1\">\n <b>t</b><c x=\"2\"/></root>",
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a x =\"1\" y=\"2\"><b></a></a><c/>",
      "</x><a x=\"1\" x=\"2\"/><!-- open <q",
      // Deep and large: far beyond what mutations of the small seeds reach.
      [] {
        std::string deep;
        for (int i = 0; i < 1000000; ++i) deep += "<a>";
        return deep;
      }(),
      "<r v=\"" + std::string(1 << 20, 'x') + "\">" + std::string(1 << 20, 't') + "</r>",
      "<!-- " + std::string(1 << 20, '-'),
  };
}
