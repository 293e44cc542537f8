/*
 * Checks text encryption to Base64 and back against fixed vectors, round trips, bad input and
 * parallel use. The fixture overrides the three cipher settings on the engine, which are used
 * wherever a call passes no material of its own. The same text and material give the same cipher
 * text, which is what makes fixed vectors possible.
 */
#include "core/cryptography/aes.h"

#include <gtest/gtest.h>

#include <future>
#include <stdexcept>

#include "core_fixture.h"
#include "engine/game_settings.h"

using Kestrova::Cryptography::AES;

// Key material of the test's own; the fixed vectors below come from an independent tool.
class AesTest : public CoreTest {
 protected:
  // The base class runs first, because the overrides are set on its engine.
  void SetUp() override {
    CoreTest::SetUp();
    auto& settings = engine->gameSettings();
    settings.SetOverride("cipher_password", kPassword);
    settings.SetOverride("cipher_salt", kSalt);
    settings.SetOverride("cipher_init_vector", kVector);
  }
  static constexpr const char* kPassword = "vector-password-of-the-test";
  static constexpr const char* kSalt = "vector-salt-of-the-test";
  static constexpr const char* kVector = "ABCDEFGH12345678";
};

TEST_F(AesTest, FixedVectors) {
  EXPECT_EQ(AES::Encrypt("Kestrova"), "/U5yh5w5CU9aY0C8GaBN+A==");
  // Seventeen characters need two 16-byte blocks, so this vector also covers more than a single
  // block.
  EXPECT_EQ(AES::Encrypt("abcdefghijklmnopq"), "IbKpVtHcxYgV7vJF2bXmfC5G7E3bnslad+BdfqZrsQE=");
  EXPECT_EQ(AES::Decrypt("IbKpVtHcxYgV7vJF2bXmfC5G7E3bnslad+BdfqZrsQE="), "abcdefghijklmnopq");
  // The explicit material gives the same bytes; empty texts stand for the game's own.
  EXPECT_EQ(AES::EncryptToBytes("Kestrova", std::string(kPassword), std::string(kSalt), std::string(kVector)),
            AES::EncryptToBytes("Kestrova", std::string(), std::nullopt, std::string()));
  EXPECT_NE(AES::EncryptToBytes("Kestrova", std::string("other"), std::nullopt, std::nullopt),
            AES::EncryptToBytes("Kestrova", std::nullopt, std::nullopt, std::nullopt));
}

TEST_F(AesTest, RoundTripsAndLengths) {
  struct Case {
    std::string text;
    // Padding adds 1 to 16 bytes, so a text of exactly 16 bytes grows to 32 and Base64 makes 44
    // characters of it, while 15 bytes fit into 16 and give 24. The accented text counts in UTF-8
    // bytes: 24 of them, padded to 32.
    std::size_t base64Length;
  } cases[] = {{"", 24}, {std::string(15, 'x'), 24}, {std::string(16, 'x'), 44},
               {"Grüße, 🎈 \"quoted\" \\", 44}, {std::string(47, 'y'), 64}};
  for (const auto& c : cases) {
    const std::string cipher = AES::Encrypt(c.text);
    EXPECT_EQ(cipher.size(), c.base64Length) << c.text;
    EXPECT_EQ(AES::Encrypt(c.text), cipher) << "deterministic";
    EXPECT_EQ(AES::Decrypt(cipher), c.text);
  }
}

TEST_F(AesTest, FormDecodedPlusSignsAndTrailingNuls) {
  const std::string cipher = AES::Encrypt("abcdefghijklmnopq");
  // Without a plus sign in the cipher text the replacement below would change nothing and the
  // check would prove nothing.
  ASSERT_NE(cipher.find('+'), std::string::npos);
  std::string spaced = cipher;
  for (char& c : spaced)
    if (c == '+') c = ' ';
  EXPECT_EQ(AES::Decrypt(spaced), "abcdefghijklmnopq");
  // The length 6 keeps the three NUL bytes in the text; Decrypt strips them again, so such endings
  // do not survive a round trip.
  EXPECT_EQ(AES::Decrypt(AES::Encrypt(std::string("end\0\0\0", 6))), "end");
}

TEST_F(AesTest, FailuresThrowAndNeverShowTheKeyMaterial) {
  EXPECT_THROW(AES::Decrypt("not base64!"), std::runtime_error);
  EXPECT_THROW(AES::Decrypt("abc"), std::runtime_error);
  // Valid Base64 of other key material fails at the padding check.
  const auto foreign = AES::EncryptToBytes("some text of another key", std::string("another password"),
                                           std::nullopt, std::nullopt);
  try {
    AES::Decrypt(foreign, std::nullopt, std::nullopt, std::nullopt);
    ADD_FAILURE() << "expected a padding failure";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()).find(kPassword), std::string::npos);
  }
  for (const auto& line : all) {
    EXPECT_EQ(line.find(kPassword), std::string::npos);
    EXPECT_EQ(line.find(kSalt), std::string::npos);
  }
}

TEST_F(AesTest, MissingSettingsFailClearly) {
  AES::ResetForTests();
  engine->gameSettings().ClearOverrides();
  EXPECT_THROW(AES::Encrypt("x"), std::runtime_error);
}

TEST_F(AesTest, RunsOnSeveralThreadsAtOnce) {
  const std::string expected = AES::Encrypt("shared");
  std::vector<std::future<std::string>> results;
  // The async policy forces a thread of its own for each call; the default policy could run them
  // one after another inside get.
  for (int i = 0; i < 8; ++i)
    results.push_back(std::async(std::launch::async, [] { return AES::Decrypt(AES::Encrypt("shared")); }));
  for (auto& r : results) EXPECT_EQ(r.get(), "shared");
  EXPECT_EQ(AES::Encrypt("shared"), expected);
}

TEST(AesGameSettings, TheGameShipsKeyMaterialOfTheRightSizes) {
  engine::GameSettings settings;
  ASSERT_TRUE(settings.LoadFromFile("game/settings/endpoints.json"));
  EXPECT_EQ(settings.GetString("cipher_password").size(), 50u);
  EXPECT_EQ(settings.GetString("cipher_salt").size(), 50u);
  // AES works on 16-byte blocks, and the initial vector has to be of that size.
  EXPECT_EQ(settings.GetString("cipher_init_vector").size(), 16u);
}
