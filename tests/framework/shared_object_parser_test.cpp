/*
 * Feeds byte strings to the shared-object reader and parser and checks the values, keys and log
 * lines that come out. The reader tests cover single numbers and strings at the edges of their
 * ranges and of the buffer. The parser tests build whole files with SolWriter, pass them through
 * ParseBytes and look at the entries in file order. Damage ends the parse, and the entries
 * completed before it must survive.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/shared_object_parser.h"
#include "framework/so_reader.h"
#include "sol_writer.h"

namespace {

using Vantor::SharedObject;
using Vantor::SharedObjectParser;
using Vantor::SOReader;
using Vantor::SOValue;
using namespace std::string_literals;

// Goes through std::string so that zero bytes are kept; a literal with a zero inside needs the s
// suffix or an explicit length, or it would be cut there.
std::vector<std::uint8_t> BytesOf(const std::string& text) { return {text.begin(), text.end()}; }

struct Parsed {
  SharedObject so;
  std::vector<std::string> log;
  bool failed = false;
};

// The log callback writes into the result while Read runs, and the failure flag is copied
// afterwards, because the reader is gone once this returns.
Parsed ParseBytes(const std::string& bytes) {
  Parsed parsed;
  SOReader reader(BytesOf(bytes));
  SharedObjectParser::Read(reader, parsed.so, [&](const std::string& line) { parsed.log.push_back(line); });
  parsed.failed = reader.failed;
  return parsed;
}

std::vector<std::string> Keys(const SharedObject& so) {
  std::vector<std::string> keys;
  for (const auto& v : so.values) keys.push_back(v.key);
  return keys;
}

TEST(SOReaderTest, U29LengthsAreUnsignedAndIntegersSigned) {
  struct Case {
    std::string bytes;
    std::uint32_t unsigned_value;
    std::int32_t signed_value;
  };
  // The first three bytes give seven bits each and a fourth gives all eight, 29 in total. 0x81
  // 0x00 is 1 * 128 + 0 = 128. As an integer, a value with bit 28 set has 0x20000000 taken off:
  // 0x1FFFFFFF becomes -1.
  const std::vector<Case> cases{
      {"\x05", 5, 5},
      {"\x7F", 127, 127},
      {"\x81\x00"s, 128, 128},
      {"\xFF\xFF\x7F", 0x1FFFFF, 0x1FFFFF},  // three bytes never negative
      {"\x80\xC0\x80\x00"s, 0x200000, 0x200000},
      {"\xBF\xFF\xFF\xFF", 0x0FFFFFFF, 0x0FFFFFFF},
      {"\xC0\x80\x80\x00"s, 0x10000000, -0x10000000},  // bit 28: negative only as an integer value
      {"\xFF\xFF\xFF\xFF", 0x1FFFFFFF, -1},
  };
  for (const auto& c : cases) {
    SOReader as_length(BytesOf(c.bytes));
    EXPECT_EQ(as_length.ReadU29(), c.unsigned_value) << testing::PrintToString(c.bytes);
    // The position shows that exactly the encoded bytes were used; one too many or too few would
    // shift everything read after it.
    EXPECT_EQ(as_length.pos, c.bytes.size());
    SOReader as_int(BytesOf(c.bytes));
    EXPECT_EQ(as_int.ReadCompressedInt(), c.signed_value) << testing::PrintToString(c.bytes);
  }
}

TEST(SOReaderTest, ReadsPastTheEndFailAndStayFailed) {
  SOReader reader(BytesOf(std::string("\x01\x02\x03", 3)));
  EXPECT_EQ(reader.Read16(), 0x0102);
  // Four bytes are wanted and one is left, so the read gives 0 and the position stays at 2.
  EXPECT_EQ(reader.Read32(), 0u);
  EXPECT_TRUE(reader.failed);
  EXPECT_EQ(reader.pos, 2u);
  EXPECT_EQ(reader.Read8(), 0);  // the byte left is not handed out once failed

  SOReader bounded(BytesOf("abcdef"));
  // The limit is file_size, not the buffer: five characters are refused although six bytes are
  // there.
  bounded.file_size = 4;
  EXPECT_EQ(bounded.ReadString(5), "");
  EXPECT_TRUE(bounded.failed);
  SOReader partial(BytesOf("\x81"));  // a continued U29 that ends
  EXPECT_EQ(partial.ReadU29(), 0u);
  EXPECT_TRUE(partial.failed);
}

TEST(SharedObjectParserTest, ReadsEveryKindOfValueAndStringReferences) {
  // The -5 is written as its low 29 bits, 0x1FFFFFFB, and has to get its sign back when read.
  const auto parsed = ParseBytes(SolWriter()
                                     .False("f")
                                     .True("t")
                                     .Int("i", -5)
                                     .Double("d", 100.0)
                                     .String("s", "hello")
                                     .String("empty", "")
                                     .StringRef("again", 4)
                                     .Bytes("vantor"));
  ASSERT_EQ(parsed.so.values.size(), 7u);
  const auto& v = parsed.so.values;
  EXPECT_EQ(v[0].type, SOValue::TYPE_FALSE);
  EXPECT_FALSE(v[0].bool_val);
  EXPECT_EQ(v[1].type, SOValue::TYPE_TRUE);
  EXPECT_TRUE(v[1].bool_val);
  EXPECT_EQ(v[2].int_val, -5);
  EXPECT_EQ(v[3].double_val, 100.0);
  EXPECT_EQ(v[4].string_val, "hello");
  EXPECT_EQ(v[5].string_val, "");
  EXPECT_EQ(v[6].key, "again");
  EXPECT_EQ(v[6].string_val, "s");  // table: f, t, i, d, s, hello, empty (the empty value is not added)
  EXPECT_FALSE(parsed.failed);
  EXPECT_EQ(parsed.log[1], "SO name: vantor");
  EXPECT_EQ(parsed.log[2], "SO type: 3");
  EXPECT_EQ(parsed.so.Get("s").string_val, "hello");
  EXPECT_EQ(parsed.so.Get("missing").type, 0);
}

TEST(SharedObjectParserTest, ReferencesByNameAndOutsideTheTable) {
  // A string reference outside the table gives no value; a name reference outside it stops.
  const auto parsed = ParseBytes(SolWriter()
                                     .String("name", "x")
                                     .StringRef("far", 99)
                                     .NameRef(0, "\x03")  // "name" again, true
                                     .NameRef(50, "\x03")
                                     .True("after")
                                     .Bytes());
  // The reference to 99 keeps its key but has no text. The one to 50 has no key at all, so parsing
  // ends there and "after" is not reached.
  ASSERT_EQ(Keys(parsed.so), (std::vector<std::string>{"name", "far", "name"}));
  EXPECT_FALSE(parsed.so.values[1].string_val.has_value());
  EXPECT_EQ(parsed.so.values[1].type, SOValue::TYPE_STRING);
}

// Damaged and partly understood files keep the entries read before the damage.
TEST(SharedObjectParserTest, DamagedFilesStopCleanlyKeepingWhatWasRead) {
  const SolWriter two = SolWriter().Int("a", 1).String("b", "two");
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> keys;
  };
  // The last entry takes 12 bytes: name header, name, marker, eight for the double and the
  // trailing zero. Cutting four bytes therefore breaks the double, while cutting one loses just
  // the trailing zero and the entry still counts.
  const std::string whole = SolWriter(two).Double("c", 3).Bytes();
  // With the length 11 short, only the first of the third entry's 12 bytes is inside the limit, so
  // its name can't be read. The value header 0x21 is 16 << 1 | 1, a length of 16 with far fewer
  // bytes behind it. The literal before "abc" is split because a, b and c are hex digits and would
  // join the \x01 escape.
  const std::vector<Case> cases{
      {"an array as the third entry", SolWriter(two).Entry("c", "\x09\x01\x01").True("d").Bytes(), {"a", "b"}},
      {"an object", SolWriter(two).Entry("c", "\x0A\x0B\x01").Bytes(), {"a", "b"}},
      {"null", SolWriter(two).Entry("c", std::string(1, '\x01')).Bytes(), {"a", "b"}},
      {"truncated inside a double", whole.substr(0, whole.size() - 4), {"a", "b"}},
      {"truncated after the last value", whole.substr(0, whole.size() - 1), {"a", "b", "c"}},
      {"length says more than the file holds", SolWriter(two).Bytes("game", 1000), {"a", "b"}},
      {"length ends the data early", SolWriter(two).Double("c", 3).Bytes("game", -11), {"a", "b"}},
      // A four-byte length header with bit 28 set: a huge unsigned length, never a negative one.
      {"name length header with bit 28", SolWriter(two).Raw("\xC0\x80\x80\x01" "abc").Bytes(), {"a", "b"}},
      {"value length header with bit 28", SolWriter(two).Entry("c", "\x06\xFF\xFF\xFF\xFF" "xyz").Bytes(), {"a", "b"}},
      {"value length past the end", SolWriter(two).Entry("c", "\x06\x21" "short").Bytes(), {"a", "b"}},
      {"reference header with bit 28", SolWriter(two).NameRef(0x0FFFFFFF, "\x03").Bytes(), {"a", "b"}},
      {"header only", SolWriter().Bytes(), {}},
      {"header cut short", SolWriter(two).Bytes().substr(0, 12), {}},
      {"name longer than the file", std::string("\x00\xBF\x00\x00\x00\x10TCSO\x00\x04\x00\x00\x00\x00\xFF\xFF", 18), {}},
      {"empty file", "", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Keys(ParseBytes(c.bytes).so), c.keys) << c.what;

  const auto array = ParseBytes(cases[0].bytes);
  // The number is the marker byte of the array entry; the log names it as the last line because
  // parsing stops there.
  EXPECT_EQ(array.log.back(), "Type not implemented yet: 9");
}

}  // namespace
