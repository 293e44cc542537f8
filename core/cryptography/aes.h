#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Kestrova::Cryptography {

// Deterministic text cipher of the native key-value store: AES-256-CBC with PKCS#7 padding, the key
// derived with PBKDF2-HMAC-SHA1 (1000 rounds) from a password and a salt, a fixed initialisation
// vector, Base64 cipher texts. The same text always gives the same cipher text.
//
// The password, salt and vector are settings of the game ("cipher_password", "cipher_salt",
// "cipher_init_vector" in its endpoints file); they are read once, at first use, and never logged.
// Calls may run on several threads at once. Failures (no Base64, bad padding, missing settings)
// throw std::runtime_error; the callers catch them.
class AES {
 public:
  using Bytes = std::vector<std::uint8_t>;

  static std::string Encrypt(const std::string& plainText);
  static std::string Decrypt(const std::string& cipherText);

  // Missing or empty texts stand for the game's own password, salt and vector.
  static Bytes EncryptToBytes(const std::string& plainText, const std::optional<std::string>& password,
                              const std::optional<std::string>& salt,
                              const std::optional<std::string>& initialVector);
  static Bytes EncryptToBytes(const Bytes& plainTextBytes, const std::optional<std::string>& password,
                              const std::optional<std::string>& salt,
                              const std::optional<std::string>& initialVector);
  static std::string Decrypt(const Bytes& cipherTextBytes, const std::optional<std::string>& password,
                             const std::optional<std::string>& salt,
                             const std::optional<std::string>& initialVector);

  // Forgets the settings read at first use (tests).
  static void ResetForTests();
};

}  // namespace Kestrova::Cryptography
