/*
 * Turns text or bytes into AES-256-CBC cipher text and back; the overloads without key arguments
 * add or remove Base64 around that. The overloads taking a password, salt and vector carry the
 * work: Derive chooses these and computes the key, Run passes the whole input through the cipher,
 * and the thread's OpenSSL state is released on leaving. The game's own settings are loaded once
 * into a shared Material behind a mutex. Failed checks throw, so a caller gets a complete result
 * or none.
 */
#include "core/cryptography/aes.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <memory>
#include <mutex>
#include <stdexcept>

#include "core/utf8_text.h"
#include "engine/engine.h"
#include "engine/engine_startup.h"
#include "engine/game_settings.h"

namespace Kestrova::Cryptography {

namespace {

// The iteration count and key length feed the key derivation, so a change to either gives a
// different key and existing cipher texts no longer decrypt. The 32 and 16 bytes are also the key
// and vector sizes that AES-256-CBC reads through bare pointers in Run.
constexpr int kIterations = 1000;
constexpr int kKeyBytes = 32;
constexpr int kBlockBytes = 16;

struct Material {
  std::string password;
  AES::Bytes salt;
  AES::Bytes init_vector;
};

// Guards the pointer below, not what it points to: a Material is const once stored, so callers
// read it without the lock.
std::mutex material_mutex;
std::shared_ptr<const Material> material;

AES::Bytes BytesOf(const std::string& text) { return AES::Bytes(text.begin(), text.end()); }

// Returns a shared owner rather than a reference, so an operation under way keeps its settings
// when ResetForTests drops the global pointer.
std::shared_ptr<const Material> GameMaterial() {
  std::lock_guard<std::mutex> lock(material_mutex);
  if (!material) {
    auto& settings = engine::Engine::Current().gameSettings();
    auto built = std::make_shared<Material>();
    built->password = settings.GetString("cipher_password");
    built->salt = BytesOf(settings.GetString("cipher_salt"));
    built->init_vector = BytesOf(settings.GetString("cipher_init_vector"));
    if (built->password.empty() || built->salt.empty() || built->init_vector.empty())
      throw std::runtime_error("AES - the game's cipher settings are missing");
    // Stored only after the check, so a failed load is not remembered and the next call reads the
    // settings again.
    material = built;
  }
  return material;
}

struct KeyMaterial {
  std::uint8_t key[kKeyBytes];
  AES::Bytes init_vector;
};

// Password, salt and vector fall back to the game's settings independently of each other. The
// settings are fetched at the first fallback, so a call that supplies all three works without
// them, and the fetched Material is held so that later fallbacks come from the same one.
KeyMaterial Derive(const std::optional<std::string>& password, const std::optional<std::string>& salt,
                   const std::optional<std::string>& initialVector) {
  std::shared_ptr<const Material> own;
  auto game = [&]() -> const Material& {
    if (!own) own = GameMaterial();
    return *own;
  };
  const std::string pass = password && !password->empty() ? *password : game().password;
  const AES::Bytes salt_bytes = salt && !salt->empty() ? BytesOf(*salt) : game().salt;
  KeyMaterial out;
  out.init_vector = initialVector && !initialVector->empty() ? BytesOf(*initialVector) : game().init_vector;
  // The cipher takes the vector as a pointer without a length, so the size must be checked here.
  // It counts bytes: a non-ASCII character in UTF-8 takes more than one.
  if (out.init_vector.size() != kBlockBytes)
    throw std::runtime_error("AES - the initialisation vector must be 16 bytes");
  if (PKCS5_PBKDF2_HMAC_SHA1(pass.data(), static_cast<int>(pass.size()), salt_bytes.data(),
                             static_cast<int>(salt_bytes.size()), kIterations, kKeyBytes, out.key) != 1)
    throw std::runtime_error("AES - key derivation failed");
  return out;
}

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

AES::Bytes Run(const AES::Bytes& input, const KeyMaterial& key, bool encrypt) {
  CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!context || EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.key, key.init_vector.data(),
                                    encrypt ? 1 : 0) != 1)
    throw std::runtime_error("AES - the cipher could not be set up");
  // Padding adds 1 to 16 bytes when encrypting, so one extra block is enough: 5 bytes become 16,
  // and 16 become 32.
  AES::Bytes output(input.size() + kBlockBytes);
  int written = 0;
  int final_bytes = 0;
  if (EVP_CipherUpdate(context.get(), output.data(), &written, input.data(), static_cast<int>(input.size())) != 1)
    throw std::runtime_error("AES - the cipher failed");
  // Appends after what the update wrote. Encrypting 20 bytes, the update writes 16 and this step
  // writes the remaining 4 with padding as another 16. Decrypting, it checks and removes the
  // padding, which is where a wrong key usually shows.
  if (EVP_CipherFinal_ex(context.get(), output.data() + written, &final_bytes) != 1)
    throw std::runtime_error("AES - Padding is invalid and cannot be removed.");
  output.resize(static_cast<std::size_t>(written + final_bytes));
  return output;
}

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// OpenSSL keeps state per thread (its error queue) for every thread that used it and frees it when
// the thread ends, unless its own exit handler has run by then: a worker thread that outlives it (the
// pools end with the process's statics) would leave that state behind. Each operation hands the
// calling thread's state back when it ends; OpenSSL sets it up again on the next use.
class ThreadStateRelease {
 public:
  ThreadStateRelease() = default;
  ThreadStateRelease(const ThreadStateRelease&) = delete;
  ThreadStateRelease& operator=(const ThreadStateRelease&) = delete;
  ~ThreadStateRelease() { OPENSSL_thread_stop(); }
};

std::string ToBase64(const AES::Bytes& bytes) {
  std::string out;
  // Rounds up to whole groups of three: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::uint32_t b0 = bytes[i];
    const std::uint32_t b1 = i + 1 < bytes.size() ? bytes[i + 1] : 0;
    const std::uint32_t b2 = i + 2 < bytes.size() ? bytes[i + 2] : 0;
    // Missing bytes count as zero and their characters become "=". The single byte 77 gives
    // 0x4D0000, whose first two sextets are 19 and 16, so the result is "TQ==".
    const std::uint32_t triple = (b0 << 16) | (b1 << 8) | b2;
    out += kAlphabet[(triple >> 18) & 63];
    out += kAlphabet[(triple >> 12) & 63];
    out += i + 1 < bytes.size() ? kAlphabet[(triple >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kAlphabet[triple & 63] : '=';
  }
  return out;
}

// Inverse of kAlphabet. The padding sign also gives -1, so FromBase64 handles it before calling
// here.
int Sextet(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// Strict standard Base64 (white space between groups is ignored).
AES::Bytes FromBase64(const std::string& text) {
  std::string clean;
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') clean += c;
  const auto fail = [] { throw std::runtime_error("AES - The input is not a valid Base-64 string."); };
  if (clean.size() % 4 != 0) fail();
  AES::Bytes out;
  for (std::size_t i = 0; i < clean.size(); i += 4) {
    int values[4];
    int padding = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = clean[i + k];
      if (c == '=') {
        // Padding may stand only in the last two places of the last group.
        if (i + 4 != clean.size() || k < 2) fail();
        ++padding;
        values[k] = 0;
      } else {
        if (padding > 0) fail();
        values[k] = Sextet(c);
        if (values[k] < 0) fail();
      }
    }
    // Undoes the packing of ToBase64: "TQ==" gives 19, 16, 0, 0, hence 0x4D0000, and two padding
    // signs leave only the top byte, 77.
    const std::uint32_t triple = (values[0] << 18) | (values[1] << 12) | (values[2] << 6) | values[3];
    out.push_back(static_cast<std::uint8_t>(triple >> 16));
    if (padding < 2) out.push_back(static_cast<std::uint8_t>(triple >> 8));
    if (padding < 1) out.push_back(static_cast<std::uint8_t>(triple));
  }
  return out;
}

}  // namespace

std::string AES::Encrypt(const std::string& plainText) {
  return ToBase64(EncryptToBytes(plainText, std::nullopt, std::nullopt, std::nullopt));
}

std::string AES::Decrypt(const std::string& cipherText) {
  std::string text = cipherText;
  // Form decoding of a query turns "+" into a space. It is restored before FromBase64, which would
  // drop the space as white space and lose a character.
  for (char& c : text)
    if (c == ' ') c = '+';
  return Decrypt(FromBase64(text), std::nullopt, std::nullopt, std::nullopt);
}

AES::Bytes AES::EncryptToBytes(const std::string& plainText, const std::optional<std::string>& password,
                               const std::optional<std::string>& salt, const std::optional<std::string>& initialVector) {
  return EncryptToBytes(BytesOf(plainText), password, salt, initialVector);
}

AES::Bytes AES::EncryptToBytes(const Bytes& plainTextBytes, const std::optional<std::string>& password,
                               const std::optional<std::string>& salt, const std::optional<std::string>& initialVector) {
  // Declared first so that it is destroyed last, after Run has freed its cipher context, and also
  // when an exception leaves the function.
  ThreadStateRelease release;
  return Run(plainTextBytes, Derive(password, salt, initialVector), true);
}

std::string AES::Decrypt(const Bytes& cipherTextBytes, const std::optional<std::string>& password,
                         const std::optional<std::string>& salt, const std::optional<std::string>& initialVector) {
  ThreadStateRelease release;
  const auto plain = Run(cipherTextBytes, Derive(password, salt, initialVector), false);
  std::string text = Utf8Text::Sanitized(std::string_view(reinterpret_cast<const char*>(plain.data()), plain.size()));
  while (!text.empty() && text.back() == '\0') text.pop_back();
  return text;
}

void AES::ResetForTests() {
  std::lock_guard<std::mutex> lock(material_mutex);
  material.reset();
}

ENGINE_ON_STARTUP_RESET(&AES::ResetForTests);

}  // namespace Kestrova::Cryptography
