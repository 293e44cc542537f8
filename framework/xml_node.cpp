/*
 * Builds and queries a tree of XML elements. Text is first cleaned of blanks between tags,
 * instructions and comments, then read in a single pass by a state machine that attaches nodes as
 * it meets them. Each node owns its children, while the parent pointer is a plain back link that
 * parsing uses to climb on a closing tag. The node being parsed acts as a container: the
 * document's root element becomes its child. Parse stops on errors it detects but keeps what it
 * has built so far.
 */
#include "framework/xml_node.h"

#include <fstream>
#include <iostream>
#include <iterator>

#include "engine/engine.h"
#include "engine/log.h"

namespace Vantor {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

void LogError(const std::string& message) {
  // Parsing also works with no engine running; messages then go to standard error.
  if (engine::Engine::HasCurrent())
    engine::Engine::Current().log().Error(message);
  else
    std::cerr << message << "\n";
}

void LogWarning(const std::string& message) {
  if (engine::Engine::HasCurrent())
    engine::Engine::Current().log().Warning(message);
  else
    std::cerr << message << "\n";
}

// Blank runs that lie between a ">" and the next "<".
std::string RemoveBlanksBetweenTags(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    // "<a>  <b>" becomes "<a><b>", while the blank in "<a> x" is kept because text follows it.
    if (IsSpace(text[i]) && i > 0 && text[i - 1] == '>') {
      std::size_t end = i;
      while (end < text.size() && IsSpace(text[end])) ++end;
      if (end < text.size() && text[end] == '<') {
        i = end;
        continue;
      }
      // Copies the whole run at once and resumes behind it, so no blank of a kept run is scanned
      // again.
      out.append(text, i, end - i);
      i = end;
      continue;
    }
    out += text[i++];
  }
  return out;
}

bool IsInstructionChar(char c) {
  return IsSpace(c) || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '=' || c == '.' || c == '"' ||
         c == '-';
}

// "<?" + one or more of blank, a-z, "=", ".", digit, double quote, "-" + "?>".
std::string RemoveInstructions(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (text.compare(i, 2, "<?") == 0) {
      std::size_t end = i + 2;
      while (end < text.size() && IsInstructionChar(text[end])) ++end;
      if (end > i + 2 && text.compare(end, 2, "?>") == 0) {
        i = end + 2;
        continue;
      }
    }
    out += text[i++];
  }
  return out;
}

// "<!--" + one or more characters other than ">" + ">".
std::string RemoveComments(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (text.compare(i, 4, "<!--") == 0 && i + 4 < text.size() && text[i + 4] != '>') {
      const std::size_t end = text.find('>', i + 4);
      if (end == std::string::npos) {  // no ">" further on: no later comment can end either
        out.append(text, i, std::string::npos);
        break;
      }
      i = end + 1;
      continue;
    }
    out += text[i++];
  }
  return out;
}

}  // namespace

bool XMLNode::HasChild(const std::string& child_name) const { return GetChild(child_name) != nullptr; }

XMLNode* XMLNode::GetChild(const std::string& child_name) const {
  // With several children of the same name the first in document order wins. The returned pointer
  // stays owned by this node and dies with that child.
  for (const auto& child : children)
    if (child->name == child_name) return child.get();
  return nullptr;
}

std::vector<XMLNode*> XMLNode::GetChildren(const std::string& child_name) const {
  std::vector<XMLNode*> found;
  for (const auto& child : children)
    if (child->name == child_name) found.push_back(child.get());
  return found;
}

XMLNode* XMLNode::GetChildWithParameter(const std::string& param_name,
                                        const std::optional<std::string>& param_value) const {
  for (const auto& child : children) {
    const std::string* value = child->FindParameter(param_name);
    // Without a wanted value, having the parameter is enough; a child lacking it never matches,
    // whatever value is asked for.
    if (value && (!param_value || *value == *param_value)) return child.get();
  }
  return nullptr;
}

// The result points into this node's own parameter list, so adding a parameter can leave it
// dangling. Null means absent, which differs from a parameter with an empty value.
const std::string* XMLNode::FindParameter(const std::string& param_name) const {
  for (const auto& [key, value] : parameters)
    if (key == param_name) return &value;
  return nullptr;
}

std::string XMLNode::GetParameter(const std::string& param_name, const std::string& default_value) const {
  const std::string* value = FindParameter(param_name);
  return value ? *value : default_value;
}

void XMLNode::AddChild(const std::string& child_name, const std::string& child_value) {
  AddChild(std::make_unique<XMLNode>(child_name, child_value));
}

void XMLNode::AddChild(std::unique_ptr<XMLNode> child) {
  // A null or nameless child is dropped without a message, and a nameless one is destroyed here
  // since ownership was already handed over.
  if (!child || child->name.empty()) return;
  child->parent = this;
  children.push_back(std::move(child));
}

XMLNode::~XMLNode() {
  // Children are taken apart one level at a time, so that no depth of the tree can exhaust the stack.
  std::vector<std::unique_ptr<XMLNode>> pending = std::move(children);
  while (!pending.empty()) {
    std::unique_ptr<XMLNode> node = std::move(pending.back());
    pending.pop_back();
    // Moving the grandchildren out first means the node's own destructor, run at the end of this
    // pass, finds nothing left to descend into.
    for (auto& child : node->children) pending.push_back(std::move(child));
    node->children.clear();
  }
}

void XMLNode::RemoveChildWithName(const std::string& child_name) {
  if (child_name.empty()) return;
  // Runs from the back so that erasing shifts only entries already visited; going forward, the
  // second of two adjacent matches would be skipped.
  for (std::size_t i = children.size(); i-- > 0;)
    if (children[i]->name == child_name) children.erase(children.begin() + static_cast<std::ptrdiff_t>(i));
}

void XMLNode::Print(int depth, int indention) const { Print(depth, indention, std::cout); }

void XMLNode::Print(int depth, int indention, std::ostream& out) const {
  const std::string tabs(static_cast<std::size_t>(std::max(indention, 0)), '\t');
  out << tabs << "Name: " << name << ", value: " << value << ", children count: " << children.size() << "\n";
  for (const auto& [key, param] : parameters) out << tabs << "  Param: " << key << "=" << param << "\n";
  // Depth 0 prints this node alone and 1 adds its children. A negative depth moves away from zero,
  // so it does not limit the output.
  if (depth == 0) return;
  for (const auto& child : children) child->Print(depth - 1, indention + 1, out);
}

void XMLNode::ReadFromFile(const std::string& filename) {
  std::ifstream in(filename, std::ios::binary);
  // An unreadable file leaves the node as it was. A readable one adds to the existing children,
  // since Parse does not clear them.
  if (!in) {
    LogError("XMLNode.ReadFromFile - cannot read " + filename);
    return;
  }
  Parse(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

std::string XMLNode::Clean(const std::string& xml_data) {
  return RemoveComments(RemoveInstructions(RemoveBlanksBetweenTags(xml_data)));
}

// For <a k="1">hi</a>, the space after "a" adds the node and descends into it, the closing quote
// stores k, the next "<" stores "hi" as the value, and the slash climbs back.
void XMLNode::Parse(const std::string& xml_data) {
  const std::string text = Clean(xml_data);

  enum State { kOutside, kTagName, kText, kInTag, kAttributeName, kBeforeValue, kValue };
  State state = kOutside;
  XMLNode* current = this;
  // Start of the piece being read; each state that collects characters has it set on entry.
  std::size_t s = 0;
  std::string pending_name;
  int depth = 0;  // of `current` below this node
  // Closing tags never leave this node.
  auto close = [&](std::size_t at) {
    // `current` and `depth` move together here and on descent, so depth 0 means this node, and a
    // surplus closing tag cannot climb into its parent.
    if (current == this) {
      LogWarning("XMLNode.Parse - a closing tag without an open element at " + std::to_string(at) + " is ignored");
    } else {
      current = current->parent;
      --depth;
    }
  };
  auto piece = [&](std::size_t from, std::size_t to) { return text.substr(from, to - from); };

  // Elements still open when the text ends stay in the tree, and a piece not yet finished is
  // dropped.
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    switch (state) {
      case kOutside:
        // Everything up to the next "<" is skipped, which includes the rest of a closing tag. In
        // <a>x<b/>y</a> the value of a is therefore "x".
        if (c == '<') {
          s = i + 1;
          state = kTagName;
        }
        break;
      case kTagName:
        if (c == ' ' || c == '/' || c == '>') {
          // A closing tag is recognised at its slash, before its name is read, so it closes the
          // current element whatever name it carries.
          if (text[s] == '/') {
            close(i);
            state = kOutside;
            break;
          }
          // Checked before the node is made, so an element that would lie one level past the limit
          // is never added, not even a self-closing one.
          if (depth >= kMaxDepth) {
            LogError("XMLNode.Parse - elements nested deeper than " + std::to_string(kMaxDepth) + " at " +
                     std::to_string(i) + "; parsing stopped");
            return;
          }
          auto node = std::make_unique<XMLNode>(piece(s, i), "");
          node->parent = current;
          XMLNode* added = node.get();
          current->children.push_back(std::move(node));
          if (c == ' ') {
            current = added;
            ++depth;
            state = kInTag;
          } else if (c == '/') {
            // An element such as <b/> is complete already: `current` was not moved into it, so
            // nothing has to be closed.
            state = kOutside;
          } else {
            current = added;
            ++depth;
            s = i + 1;
            state = kText;
          }
        }
        break;
      case kText:
        if (c == '<') {
          // Runs before the next tag is known, so <b></b> stores an empty value and an element
          // with child elements keeps the text ahead of the first one.
          current->value = piece(s, i);
          s = i + 1;
          state = kTagName;
        }
        break;
      case kInTag:
        if (c == ' ') break;
        if (c == '/') {
          // Here `current` did descend into the element, as in <b k="1"/>, so the slash has to
          // climb back out.
          close(i);
          state = kOutside;
        } else if (c == '>') {
          s = i + 1;
          state = kText;
        } else {
          s = i;
          state = kAttributeName;
        }
        break;
      case kAttributeName:
        // In k = "1" the space ends the name, and the next state passes over the equals sign while
        // looking for the opening quote.
        if (c == '=' || c == ' ') {
          pending_name = piece(s, i);
          state = kBeforeValue;
        }
        break;
      case kBeforeValue:
        if (c == '"') {
          s = i + 1;
          state = kValue;
        }
        break;
      case kValue:
        if (c == '"') {
          // Keeps parameter names unique within a parsed element; the first value stays and the
          // rest of the text is not read.
          if (current->FindParameter(pending_name)) {
            LogError("XMLNode.Parse - the attribute " + pending_name + " is repeated in <" + current->name +
                     ">; parsing stopped at " + std::to_string(i));
            return;
          }
          current->parameters.emplace_back(pending_name, piece(s, i));
          state = kInTag;
        }
        break;
    }
  }
}

}  // namespace Vantor
