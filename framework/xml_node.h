#pragma once

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace Vantor {

// A small XML tree with its own forgiving parser. A node owns its children; `parent` is the node
// that owns this one (none for a root). Attributes keep their order.
class XMLNode {
 public:
  // Parse stops (with a logged error) at elements nested deeper than this below the node.
  static constexpr int kMaxDepth = 256;

  XMLNode() = default;
  XMLNode(std::string _name, std::string _value) : name(std::move(_name)), value(std::move(_value)) {}
  XMLNode(const XMLNode&) = delete;
  XMLNode& operator=(const XMLNode&) = delete;
  ~XMLNode();

  std::string name;
  std::string value;
  std::vector<std::unique_ptr<XMLNode>> children;
  std::vector<std::pair<std::string, std::string>> parameters;
  XMLNode* parent = nullptr;

  // Direct children only, names compared exactly.
  bool HasChild(const std::string& child_name) const;
  XMLNode* GetChild(const std::string& child_name) const;
  std::vector<XMLNode*> GetChildren(const std::string& child_name) const;
  // The first child with the attribute `param_name` of the value `param_value` (any value when none).
  XMLNode* GetChildWithParameter(const std::string& param_name, const std::optional<std::string>& param_value) const;
  std::string GetParameter(const std::string& param_name, const std::string& default_value) const;
  // None when this node has no such attribute.
  const std::string* FindParameter(const std::string& param_name) const;

  void AddChild(const std::string& child_name, const std::string& child_value);
  // Only a child with a name is added; it becomes this node's.
  void AddChild(std::unique_ptr<XMLNode> child);
  void RemoveChildWithName(const std::string& child_name);

  // This node and its attributes, then its children down to `depth` levels (all when negative),
  // each level one tab further in; to the standard output or to `out`.
  void Print(int depth, int indention) const;
  void Print(int depth, int indention, std::ostream& out) const;

  // Parses the file's whole text under this node; a file that cannot be read is logged.
  void ReadFromFile(const std::string& filename);
  // Adds the elements of `xml_data` under this node (existing children stay). A closing tag with
  // no open element below this node is ignored; a repeated attribute ends the parse with a logged
  // error, keeping what was added before.
  void Parse(const std::string& xml_data);

  // The text Parse reads: blanks between tags, lower-case processing instructions and comments
  // removed.
  static std::string Clean(const std::string& xml_data);
};

}  // namespace Vantor
