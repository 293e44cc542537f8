// Zipping a 2,000-file, 100 MB folder at the best compression and extracting it again, each against
// zlib's compress2 at level 9 (and uncompress) doing the same work in the same run: every file read,
// packed into one file, and written back ("ratio": ours / zlib's).
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <unistd.h>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "devtools/zip/zip_utils.h"

namespace {

namespace fs = std::filesystem;
using Kestrova::Utils::CompressionLevel;
using Kestrova::Utils::ZipUtils;

constexpr int kFiles = 2000;
constexpr std::size_t kFileBytes = 50 * 1024;

// Half of each file random bytes, half runs of them: it compresses, but not to nothing.
void FillFolder(const fs::path& folder) {
  // The fixed seed makes the content, and so how well it compresses, the same on every run.
  std::mt19937 random(11);
  std::vector<char> bytes(kFileBytes);
  for (int i = 0; i < kFiles; ++i) {
    // The file is filled in blocks of 64 bytes, 51,200 / 64 = 800 of them. The low bit of a draw
    // decides whether a block repeats one value or takes a fresh draw for each byte, so about 400
    // blocks are runs.
    for (std::size_t at = 0; at < bytes.size(); at += 64) {
      const char value = static_cast<char>(random());
      const bool run = (random() & 1) != 0;
      for (std::size_t k = at; k < std::min(bytes.size(), at + 64); ++k)
        bytes[k] = run ? value : static_cast<char>(random());
    }
    const fs::path file = folder / ("folder_" + std::to_string(i / 100)) / ("file_" + std::to_string(i) + ".bin");
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
}

// Binary mode keeps the bytes unchanged. An empty file and one that cannot be opened both give an
// empty string.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

double Seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The packed file has no index, so these records are the only way to take it apart again. Their
// order is the order of the data in the file, the packed length gives the step to the next entry,
// and size is kept because a zlib stream does not record its unpacked length.
struct Blob {
  std::string name;
  uLong size = 0;
  std::vector<Bytef> packed;
};

// zlib's side: each file read and compressed at level 9, all written to one file.
std::vector<Blob> PeerPack(const fs::path& folder, const fs::path& out) {
  std::vector<Blob> blobs;
  std::ofstream file(out, std::ios::binary);
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    const std::string bytes = ReadFile(entry.path());
    // The name is stored relative to the source folder, such as folder_3/file_312.bin, so that
    // unpacking can rebuild the same tree under another root.
    Blob blob{entry.path().lexically_relative(folder).string(), static_cast<uLong>(bytes.size()), {}};
    // length goes in as the room available, here zlib's worst case, and comes back as the bytes
    // really used. The second resize must follow the call, since PeerUnpack takes its offsets from
    // the vector's size.
    uLongf length = compressBound(blob.size);
    blob.packed.resize(length);
    compress2(blob.packed.data(), &length, reinterpret_cast<const Bytef*>(bytes.data()), blob.size, 9);
    blob.packed.resize(length);
    file.write(reinterpret_cast<const char*>(blob.packed.data()), static_cast<std::streamsize>(length));
    blobs.push_back(std::move(blob));
  }
  // Leaving the function closes the stream, so flushing the last buffered bytes counts towards the
  // measured time and happens before PeerUnpack opens the file.
  return blobs;
}

// zlib's side back: the packed file read, each file uncompressed and written.
void PeerUnpack(const std::vector<Blob>& blobs, const fs::path& packed, const fs::path& folder) {
  const std::string all = ReadFile(packed);
  // Offset of the current entry in the packed file. With packed lengths of 30,000 and 31,000 the
  // second entry starts at 30,000 and the third at 61,000.
  std::size_t at = 0;
  std::vector<Bytef> bytes;
  for (const Blob& blob : blobs) {
    // One buffer serves all files, resized to each one's original length, which uncompress needs
    // as its output limit.
    bytes.resize(blob.size);
    uLongf length = blob.size;
    uncompress(bytes.data(), &length, reinterpret_cast<const Bytef*>(all.data() + at), blob.packed.size());
    at += blob.packed.size();
    const fs::path file = folder / blob.name;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(length));
  }
}

void BM_ZipAndExtractAgainstZlib(benchmark::State& state) {
  const fs::path root = fs::temp_directory_path() / ("zip_bench_" + std::to_string(::getpid()));
  fs::remove_all(root);
  FillFolder(root / "data");
  double zipOurs = 0, zipPeer = 0, extractOurs = 0, extractPeer = 0;
  for (auto _ : state) {
    // remove_all accepts a missing path, so the first iteration passes too. peer.bin needs no
    // removal because opening it for writing truncates it.
    fs::remove_all(root / "ours.zip");
    fs::remove_all(root / "out_ours");
    fs::remove_all(root / "out_peer");
    zipOurs += Seconds([&] {
      if (!ZipUtils::Zip((root / "data").string(), (root / "ours.zip").string(), CompressionLevel::Optimal, false))
        state.SkipWithError("zip failed");
    });
    // Declared outside the timed call because the unpacking step below needs the records that
    // packing produced.
    std::vector<Blob> blobs;
    zipPeer += Seconds([&] { blobs = PeerPack(root / "data", root / "peer.bin"); });
    extractOurs += Seconds([&] {
      if (!ZipUtils::Extract((root / "ours.zip").string(), (root / "out_ours").string()))
        state.SkipWithError("extract failed");
    });
    extractPeer += Seconds([&] { PeerUnpack(blobs, root / "peer.bin", root / "out_peer"); });
  }
  // Packing and unpacking get separate ratios, since a gain in one could hide a loss in the other.
  // For example, 6 s against 4 s gives 1.5.
  state.counters["zip_ratio"] = zipOurs / zipPeer;
  state.counters["extract_ratio"] = extractOurs / extractPeer;
  fs::remove_all(root);
}
// With one iteration each ratio rests on a single pass. The reported time is the sum of all four
// steps and the removals.
BENCHMARK(BM_ZipAndExtractAgainstZlib)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
