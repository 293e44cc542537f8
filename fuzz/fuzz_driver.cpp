// Runs a fuzz target (a LLVMFuzzerTestOneInput of its own file) without a fuzzing engine: its seed
// inputs first, then mutations of them and of earlier inputs from a seeded random source, for a
// number of runs or seconds. Any crash or sanitizer report ends the program with a failure.
//
//   <target> [--runs N] [--seconds S] [--seed X]

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "fuzz/fuzz_target.h"

namespace {

constexpr std::size_t kMaxInput = 4096;
constexpr std::size_t kPoolSize = 256;

std::string Mutate(const std::string& input, const std::vector<std::string>& pool, std::mt19937_64& random) {
  // A large seed is mutated through its beginning: the result is cut to kMaxInput anyway.
  std::string out = input.size() > 2 * kMaxInput ? input.substr(0, 2 * kMaxInput) : input;
  const int steps = 1 + static_cast<int>(random() % 4);
  for (int i = 0; i < steps; ++i) {
    const std::size_t size = out.size();
    switch (random() % 8) {
      case 0:  // flip a bit
        if (size) out[random() % size] ^= static_cast<char>(1 << (random() % 8));
        break;
      case 1:  // set a byte, often to a boundary value
        if (size) {
          static const unsigned char kBytes[] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x09, 0x7F, 0x80, 0xFF,
                                                 '<', '>', '/', '=', '"', ' ', '?', '!', '-'};
          out[random() % size] = static_cast<char>(random() % 2 ? kBytes[random() % sizeof(kBytes)] : random() % 256);
        }
        break;
      case 2:  // insert random bytes
        out.insert(size ? random() % (size + 1) : 0, std::string(1 + random() % 8, static_cast<char>(random() % 256)));
        break;
      case 3:  // delete a range
        if (size) {
          const std::size_t at = random() % size;
          out.erase(at, 1 + random() % std::min<std::size_t>(16, size - at));
        }
        break;
      case 4:  // duplicate a range
        if (size) {
          const std::size_t at = random() % size;
          const std::string piece = out.substr(at, 1 + random() % 32);
          out.insert(random() % (out.size() + 1), piece);
        }
        break;
      case 5:  // splice in a piece of another input
        if (!pool.empty()) {
          const std::string& other = pool[random() % pool.size()];
          if (!other.empty()) {
            const std::size_t at = random() % other.size();
            out.insert(size ? random() % (size + 1) : 0, other.substr(at, 1 + random() % 64));
          }
        }
        break;
      case 6:  // truncate
        if (size) out.resize(random() % size);
        break;
      default:  // overwrite four bytes (lengths, headers)
        if (size >= 4) {
          const std::size_t at = random() % (size - 3);
          const std::uint32_t value = static_cast<std::uint32_t>(random());
          std::memcpy(out.data() + at, &value, 4);
        }
        break;
    }
  }
  if (out.size() > kMaxInput) out.resize(kMaxInput);
  return out;
}

void Run(const std::string& input) {
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

}  // namespace

int main(int argc, char** argv) {
  long long runs = 10000;
  double seconds = 0;
  std::uint64_t seed = 1;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--runs") runs = std::atoll(argv[i + 1]);
    else if (option == "--seconds") seconds = std::atof(argv[i + 1]);
    else if (option == "--seed") seed = std::strtoull(argv[i + 1], nullptr, 10);
    else {
      std::fprintf(stderr, "unknown option %s\n", option.c_str());
      return 2;
    }
  }
  // The targets' own output is not of interest here.
  if (!std::freopen("/dev/null", "w", stdout)) return 2;

  std::vector<std::string> pool = FuzzSeeds();
  for (const auto& input : pool) Run(input);
  if (pool.empty()) pool.emplace_back();

  std::mt19937_64 random(seed);
  const auto start = std::chrono::steady_clock::now();
  long long done = 0;
  for (;; ++done) {
    if (seconds > 0) {
      if ((done & 63) == 0 &&
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >= seconds)
        break;
    } else if (done >= runs) {
      break;
    }
    std::string input = Mutate(pool[random() % pool.size()], pool, random);
    Run(input);
    if (random() % 8 == 0) {
      if (pool.size() < kPoolSize) pool.push_back(std::move(input));
      else pool[random() % pool.size()] = std::move(input);
    }
  }
  std::fprintf(stderr, "%s: %lld inputs without a crash (seed %llu)\n", argv[0], done,
               static_cast<unsigned long long>(seed));
  return 0;
}
