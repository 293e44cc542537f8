/*
 * Checks how the text of an absolute URI is split, escaped and normalised, and how data strings
 * are percent-encoded and decoded. Uri::TryParse returns an optional, so the first test asserts
 * that it holds a value before reading the parts. The encoding tests call static functions, and
 * one feeds escaped text back into the decoder to check the round trip.
 */
#include "engine/uri.h"

#include <gtest/gtest.h>

#include "engine/percent_encoding.h"

namespace {

using engine::PercentEncoding;
using engine::Uri;

TEST(UriTest, AbsoluteUrisSplitIntoTheirParts) {
  struct Case {
    const char* text;
    const char* scheme;
    const char* host;
    int port;
    const char* authority;
    const char* path;
    const char* query;
    const char* fragment;
  };
  const Case cases[] = {
      {"HTTPS://Api.Kestrova-Games.Example/v3/insert/temp_event?x=1#top", "https", "api.kestrova-games.example", 443,
       "api.kestrova-games.example", "/v3/insert/temp_event", "?x=1", "#top"},
      {"http://127.0.0.1:8080", "http", "127.0.0.1", 8080, "127.0.0.1:8080", "/", "", ""},
      {"http://host:80/a", "http", "host", 80, "host", "/a", "", ""},
      {"motradl://Club/open/screen/?id=5&name=a%20b", "motradl", "club", -1, "club", "/open/screen/", "?id=5&name=a%20b", ""},
      {"motradl://club/path with space?q=a b", "motradl", "club", -1, "club", "/path%20with%20space", "?q=a%20b", ""},
      {"mailto:kid@example.org", "mailto", "", -1, "", "kid@example.org", "", ""},
      {"http://[::1]:9000/x", "http", "[::1]", 9000, "[::1]:9000", "/x", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto uri = Uri::TryParse(c.text);
    ASSERT_TRUE(uri.has_value());
    EXPECT_EQ(uri->Scheme(), c.scheme);
    EXPECT_EQ(uri->Host(), c.host);
    EXPECT_EQ(uri->Port(), c.port);
    EXPECT_EQ(uri->Authority(), c.authority);
    EXPECT_EQ(uri->AbsolutePath(), c.path);
    EXPECT_EQ(uri->Query(), c.query);
    EXPECT_EQ(uri->PathAndQuery(), std::string(c.path) + c.query);
    EXPECT_EQ(uri->Fragment(), c.fragment);
  }
}

TEST(UriTest, TextsThatAreNoAbsoluteUriAreRejected) {
  // Among these are a port above 65535, a port with a letter in it, a scheme that starts with a
  // digit and http without a host.
  for (const char* text : {"", "no scheme here", "/relative/path", "1http://x", "http://", "http:path", "http://host:99999/",
                           "http://host:12a/", "ht tp://host/"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(Uri::TryParse(text).has_value());
  }
}

TEST(UriTest, PercentEncodingOfDataKeepsOnlyUnreservedCharacters) {
  EXPECT_EQ(PercentEncoding::EscapeDataString("AZaz09-._~"), "AZaz09-._~");
  EXPECT_EQ(PercentEncoding::EscapeDataString("a b+c/d?e=f&g"), "a%20b%2Bc%2Fd%3Fe%3Df%26g");
  // The bytes C3 A9 are one letter in UTF-8, and each byte gets its own escape.
  EXPECT_EQ(PercentEncoding::EscapeDataString("snapshot \xC3\xA9t\xC3\xA9"), "snapshot%20%C3%A9t%C3%A9");
}

TEST(UriTest, PercentDecodingLeavesPlusAndBrokenEscapes) {
  EXPECT_EQ(PercentEncoding::UnescapeDataString("1%3B2%3b3"), "1;2;3");
  EXPECT_EQ(PercentEncoding::UnescapeDataString("a+b"), "a+b");
  // An escape needs two hex digits after the percent sign; without them the characters pass
  // through unchanged.
  EXPECT_EQ(PercentEncoding::UnescapeDataString("100%"), "100%");
  EXPECT_EQ(PercentEncoding::UnescapeDataString("%zz%4"), "%zz%4");
  EXPECT_EQ(PercentEncoding::UnescapeDataString("%C3%A9"), "\xC3\xA9");
  const std::string mixed = "key=v a/l&u\xC3\xA9";
  EXPECT_EQ(PercentEncoding::UnescapeDataString(PercentEncoding::EscapeDataString(mixed)), mixed);
}

}  // namespace
