/*
 * Checks the lenient XML parser and the tree it builds: parsing, searching, editing, printing,
 * reading from a file and very deep nesting. Most tests parse a short text under a root node and
 * compare the tree in the compact form made by Dump. A parse adds to the node it is called on, so
 * the root stands for the document and is left out of the comparison. Children are owned by their
 * parent, so pointers returned by the searches last only as long as the child stays in the tree.
 */
#include <sstream>
#include <string>
#include <vector>

#include "framework/xml_node.h"
#include "framework_fixture.h"

namespace {

using Vantor::XMLNode;

// A compact form of a tree: name, "(attributes)", "=value", "{children}"; an empty name is ''.
std::string Dump(const XMLNode& node) {
  // An element's value is written before its children, and an empty value leaves no trace. The
  // function calls itself for the children, so its stack use grows with the depth of the tree.
  std::string out = node.name.empty() ? "''" : node.name;
  if (!node.parameters.empty()) {
    out += "(";
    for (std::size_t i = 0; i < node.parameters.size(); ++i)
      out += (i ? ";" : "") + node.parameters[i].first + "=" + node.parameters[i].second;
    out += ")";
  }
  if (!node.value.empty()) out += "=" + node.value;
  if (!node.children.empty()) {
    out += "{";
    for (std::size_t i = 0; i < node.children.size(); ++i) {
      out += (i ? "," : "") + Dump(*node.children[i]);
      // Checking the link back to the parent here covers the nested nodes of every tree that is
      // compared.
      EXPECT_EQ(node.children[i]->parent, &node);
    }
    out += "}";
  }
  return out;
}

std::string Children(const XMLNode& root) {
  std::string out;
  for (std::size_t i = 0; i < root.children.size(); ++i) out += (i ? "," : "") + Dump(*root.children[i]);
  return out;
}

class XMLNodeTest : public FrameworkTest {};

TEST_F(XMLNodeTest, ParsesATableOfDocumentsIncludingBrokenOnes) {
  struct Case {
    const char* what;
    std::string xml;
    std::string tree;
    const char* logged;  // part of a warning or error line, or nothing
  };
  // The rows fix how broken input is read. In "<a><b></a><c/>" the closing tag closes b, so c
  // becomes the second child of a. In "<!-- hides <a/><b/>" the comment ends at the bracket of
  // <a/>, which leaves b. What was built before a parse stops is kept: the repeated y leaves a and
  // b with y=1, but c is not read. Text with no tag after it is dropped, as in "<a><b>text".
  const std::vector<Case> cases{
      {"nested, attribute, text, self-closing", "<a x=\"1\"><b>t</b><c/></a>", "a(x=1){b=t,c}", nullptr},
      {"declaration, comment and blanks between tags",
       "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!-- items -->\n<root>\n  <item id=\"1\">one</item>\n"
       "  <item id=\"2\" kind=\"x\"/>\n</root>",
       "root{item(id=1)=one,item(id=2;kind=x)}", nullptr},
      {"upper-case declaration is read as an element", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a/>",
       "?xml(version=1.0;encoding=UTF-8)", nullptr},
      {"blank before the equals sign", "<a x =\"1\" y=\"two words\"></a>", "a(x=1;y=two words)", nullptr},
      {"text keeps inner blanks", "<a> some text </a>", "a= some text ", nullptr},
      {"a closing tag closes the innermost element whatever its name", "<a><b></a><c/>", "a{b,c}", nullptr},
      {"closing tag at the root is ignored", "</x><a>1</a>", "a=1", "closing tag without an open element"},
      {"one closing tag too many", "<a></a></a><b/>", "a,b", "closing tag without an open element"},
      {"repeated attribute stops the parse", "<a x=\"1\"><b y=\"1\" y=\"2\"/><c/></a>", "a(x=1){b(y=1)}",
       "attribute y is repeated"},
      {"unclosed elements", "<a><b>text", "a{b}", nullptr},
      {"unterminated attribute value", "<a x=\"1><b/>", "a", nullptr},
      {"empty tag name", "<>", "''", nullptr},
      {"a lone bracket", "<", "", nullptr},
      {"no markup", "just text", "", nullptr},
      {"nothing", "", "", nullptr},
      {"a comment ends at the first bracket", "<!-- hides <a/><b/>", "b", nullptr},
      {"a comment that never ends is read as an element", "<!-- open <a", "!--", nullptr},
  };
  for (const auto& c : cases) {
    // The log is shared by the rows, and a row without an expected message demands an empty one,
    // so an earlier warning would make it fail.
    logged.clear();
    XMLNode root;
    root.Parse(c.xml);
    EXPECT_EQ(Children(root), c.tree) << c.what;
    if (c.logged)
      EXPECT_TRUE(LoggedContaining(c.logged)) << c.what;
    else
      EXPECT_TRUE(logged.empty()) << c.what;
  }
}

TEST_F(XMLNodeTest, ParseAddsUnderTheNodeAndNeverLeavesIt) {
  XMLNode root;
  root.AddChild("keep", "v");
  root.Parse("<a/>");
  XMLNode* a = root.GetChild("a");
  ASSERT_NE(a, nullptr);
  // Both closing tags arrive with no element open inside this parse. They must not climb from a to
  // the root, so n and m both land under a.
  a->Parse("</z><n/></a><m/>");
  EXPECT_EQ(Children(root), "keep=v,a{n,m}");
}

TEST_F(XMLNodeTest, QueriesAndEdits) {
  XMLNode root;
  root.Parse("<i id=\"1\" k=\"a\"/><j id=\"2\"/><i id=\"3\"/><i/>");
  EXPECT_TRUE(root.HasChild("i"));
  EXPECT_FALSE(root.HasChild("I"));
  EXPECT_EQ(root.GetChild("i")->GetParameter("id", "-"), "1");
  EXPECT_EQ(root.GetChild("i")->GetParameter("missing", "-"), "-");
  EXPECT_EQ(root.GetChild("nothing"), nullptr);
  EXPECT_EQ(root.GetChildren("i").size(), 3u);
  // The list holds just the children named i, so index 1 is the one with id 3, although j stands
  // between them in the document.
  EXPECT_EQ(root.GetChildWithParameter("id", "3"), root.GetChildren("i")[1]);
  // Without a value, having the parameter is enough, and the first such child is returned.
  EXPECT_EQ(root.GetChildWithParameter("id", std::nullopt), root.GetChild("i"));
  EXPECT_EQ(root.GetChildWithParameter("id", "9"), nullptr);

  root.AddChild("", "ignored");
  root.AddChild(std::make_unique<XMLNode>("k", "v"));
  // This removes the three children named i at once, after which the pointers found above must not
  // be used.
  root.RemoveChildWithName("i");
  root.RemoveChildWithName("");
  EXPECT_EQ(Children(root), "j(id=2),k=v");
}

TEST_F(XMLNodeTest, PrintsToTheGivenDepth) {
  XMLNode root;
  root.Parse("<a x=\"1\"><b><c/></b></a>");
  XMLNode* a = root.GetChild("a");
  std::ostringstream only;
  // The first number is how many levels below the node are printed, -1 meaning no limit, and the
  // second is the starting indent in tabs. The children count is given even when the children
  // themselves are not printed.
  a->Print(0, 0, only);
  EXPECT_EQ(only.str(), "Name: a, value: , children count: 1\n  Param: x=1\n");
  std::ostringstream all;
  a->Print(-1, 1, all);
  EXPECT_EQ(all.str(),
            "\tName: a, value: , children count: 1\n\t  Param: x=1\n"
            "\t\tName: b, value: , children count: 1\n\t\t\tName: c, value: , children count: 0\n");
  std::ostringstream one;
  a->Print(1, 0, one);
  EXPECT_EQ(one.str(), "Name: a, value: , children count: 1\n  Param: x=1\n\tName: b, value: , children count: 1\n");
}

TEST_F(XMLNodeTest, ReadsFiles) {
  const auto file = game.Write("doc.xml", "<list><e>1</e></list>");
  XMLNode root;
  root.ReadFromFile(file.string());
  EXPECT_EQ(Children(root), "list{e=1}");
  // A file that cannot be read is reported through the log.
  root.ReadFromFile((game.path() / "missing.xml").string());
  EXPECT_TRUE(LoggedContaining("XMLNode.ReadFromFile - cannot read"));
}

}  // namespace

namespace {

// Hostile depth: a million nested elements stop the parse at the limit, and trees of any depth
// are taken apart without exhausting the stack. Parsing prints nothing.
TEST_F(XMLNodeTest, DeepDocumentsStopAtTheLimitAndNothingIsPrinted) {
  std::string deep;
  for (int i = 0; i < 1000000; ++i) deep += "<a>";
  // The trees below are built and destroyed in their own blocks before the capture is read, so
  // output from their destruction would be caught too.
  testing::internal::CaptureStdout();
  {
    XMLNode root;
    root.Parse(deep);
    int depth = 0;
    // Follows the first child in a loop rather than by recursion. The root is not counted, so the
    // limit applies to the levels below it.
    for (const XMLNode* node = &root; !node->children.empty(); node = node->children.front().get()) ++depth;
    EXPECT_EQ(depth, XMLNode::kMaxDepth);
  }
  {
    XMLNode root;
    root.Parse("<r><b x=\"1\">t</b></r>");
    EXPECT_EQ(root.GetChild("r")->GetChild("b")->value, "t");
  }
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  {
    // AddChild is not held to the parser's limit, so this chain really becomes a million nodes
    // deep. The check is the closing brace: freeing the chain by nested destructor calls would
    // need a million stack frames, so the nodes have to be taken apart without recursion.
    auto root = std::make_unique<XMLNode>("root", "");
    XMLNode* tip = root.get();
    for (int i = 0; i < 1000000; ++i) {
      tip->AddChild("a", "");
      tip = tip->children.back().get();
    }
  }
}

}  // namespace
