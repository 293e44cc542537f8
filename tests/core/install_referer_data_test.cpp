/*
 * Checks how an install referrer text is split into campaign name, medium and source, and how the
 * result is kept in SavedData. Building a record from a text both parses and stores it, so the
 * tests look at the fields and at the store together. Malformed text makes the constructor throw
 * while Parse returns nothing, and neither leaves a stored record.
 */
#include "ads/install_referer_data.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "core_fixture.h"

namespace {

using Kestrova::Ads::InstallRefererData;
using Kestrova::SavedData;

class InstallRefererDataTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    SavedData::Init();
  }
};

// Escapes are resolved before the text is split: "utm_source%3Dshop" becomes "utm_source=shop". A
// value ends at a second equals sign, so "spring=sale" gives "spring", and a plus sign stays a
// plus. Keys other than the three are ignored.
TEST_F(InstallRefererDataTest, ReadsTheCampaignFieldsOfAnUnescapedReferrer) {
  struct Case {
    const char* referrer;
    // nullopt means that the key was absent, "" that it was there without a value.
    std::optional<std::string> name, medium, source;
  } cases[] = {
      {"utm_source%3Dshop%26utm_medium%3Dorganic", std::nullopt, "organic", "shop"},
      {"utm_campaign=spring=sale&utm_source=ads", "spring", std::nullopt, "ads"},
      {"utm_medium=&other=1", std::nullopt, "", std::nullopt},
      {"utm_source=a+b%20c", std::nullopt, std::nullopt, "a+b c"},
  };
  for (const auto& c : cases) {
    // Removes the record of the previous case; otherwise HasKey below would succeed even if this
    // case stored nothing.
    SavedData::DeleteKey(InstallRefererData::SAVED_DATA_KEY);
    InstallRefererData record{std::optional<std::string>(c.referrer)};
    EXPECT_EQ(record.name, c.name) << c.referrer;
    EXPECT_EQ(record.medium, c.medium) << c.referrer;
    EXPECT_EQ(record.source, c.source) << c.referrer;
    EXPECT_TRUE(SavedData::HasKey(InstallRefererData::SAVED_DATA_KEY)) << c.referrer;
  }
}

TEST_F(InstallRefererDataTest, AMalformedReferrerBuildsAndStoresNothing) {
  // Among these are a key without an equals sign, the same key twice, a trailing ampersand and an
  // empty part between two ampersands.
  for (const char* referrer : {"", "utm_source", "utm_source=a&utm_source=b", "utm_source=a&", "utm_source=a&&b=1"}) {
    EXPECT_THROW(InstallRefererData{std::optional<std::string>(referrer)}, std::invalid_argument) << referrer;
    EXPECT_EQ(InstallRefererData::Parse(referrer), std::nullopt) << referrer;
  }
  // Having no referrer at all is no error: the record is built with absent fields, but it is not
  // stored.
  InstallRefererData none{std::optional<std::string>()};
  EXPECT_EQ(none.source, std::nullopt);
  EXPECT_FALSE(SavedData::HasKey(InstallRefererData::SAVED_DATA_KEY));
  std::optional<InstallRefererData> stored;
  EXPECT_FALSE(InstallRefererData::TryGetFromSavedData(stored));
  EXPECT_EQ(stored, std::nullopt);
}

TEST_F(InstallRefererDataTest, StoredFormReadsBackWithAbsentFieldsAsEmptyTexts) {
  InstallRefererData record{std::optional<std::string>("utm_source=shop&utm_campaign=spring")};
  // The stored form has no way to say "absent": medium is written as "", so it reads back below as
  // an empty text and no longer as nullopt.
  EXPECT_EQ(SavedData::GetJSON(InstallRefererData::SAVED_DATA_KEY, ""),
            R"({"name":"spring","medium":"","source":"shop"})");
  EXPECT_EQ(record.ToString(), "Name: 'spring', medium: '', source: 'shop'");
  std::optional<InstallRefererData> stored;
  ASSERT_TRUE(InstallRefererData::TryGetFromSavedData(stored));
  EXPECT_EQ(stored->name, "spring");
  EXPECT_EQ(stored->medium, "") << "absent, stored as the empty text";
  EXPECT_EQ(stored->source, "shop");

  // A stored text that is no record makes the read return false; it does not throw.
  SavedData::SetString(InstallRefererData::SAVED_DATA_KEY, "not a record");
  EXPECT_FALSE(InstallRefererData::TryGetFromSavedData(stored));
}

}  // namespace
