#pragma once

#include <cstdint>
#include <ctime>
#include <istream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

struct zip;

namespace Kestrova::Utils {

// How hard deflate works on each entry.
enum class CompressionLevel { Optimal = 0, Fastest = 1, NoCompression = 2 };

// A failure inside the zip utilities; `where` names the operation that raised it.
class ZipError : public std::runtime_error {
 public:
  ZipError(const std::string& message, std::string where) : std::runtime_error(message), where(std::move(where)) {}
  std::string where;
};

class ZipArchive;

// One entry of an open archive, as stored: its full name ("a/b.txt", "e/" for a folder), its
// modification time, its uncompressed length, and whether it is a symbolic link.
struct ZipArchiveEntry {
  ZipArchive* archive = nullptr;
  std::uint64_t index = 0;
  std::string full_name;
  std::time_t last_write_time = 0;
  std::uint64_t length = 0;
  bool symbolic_link = false;
};

// A zip archive open for reading, from a file or from the bytes of a stream.
class ZipArchive {
 public:
  // Throws ZipError when the file is missing or not an archive.
  static std::unique_ptr<ZipArchive> Open(const std::string& path);
  // Reads the whole (seekable) stream and leaves it open and readable where it was.
  static std::unique_ptr<ZipArchive> Read(std::istream& stream);
  ~ZipArchive();
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;

  const std::vector<ZipArchiveEntry>& entries() const { return entries_; }
  zip* handle() const { return archive_; }

 private:
  ZipArchive(zip* archive, std::unique_ptr<std::vector<char>> bytes);
  zip* archive_;
  std::unique_ptr<std::vector<char>> bytes_;  // a stream's copy, which the archive reads from
  std::vector<ZipArchiveEntry> entries_;
};

// Packs a folder into a new zip archive and unpacks archives into folders. Zip and the two Extract
// forms report failure as false with one error line; the others throw.
class ZipUtils {
 public:
  // Game settings: the most entries, and uncompressed bytes, an archive may have to be extracted.
  static constexpr const char* kMaxEntriesSetting = "zip_max_entries";
  static constexpr const char* kMaxBytesSetting = "zip_max_uncompressed_bytes";

  // Every file below the folder becomes an entry named by its path relative to the folder (prefixed
  // with the folder's own name and "/" with `_include_base_directory`), an empty folder an entry
  // "name/". An existing file at the destination is never replaced.
  static bool Zip(const std::string& _source_folder_path, const std::string& _destination_zip_path,
                  CompressionLevel _compression_level, bool _include_base_directory);
  // Never overwrites; entries written before a failure stay.
  static bool Extract(const std::string& _archive_path, const std::string& _destination_folder);
  static bool Extract(std::istream& _stream, const std::string& _destination_folder);

  static void ExtractToDirectory(const std::string& _archive_path, const std::string& _destination_directory_name);
  // Refuses an archive past the entry and byte caps before writing anything.
  static void ExtractToDirectory(ZipArchive& _source, const std::string& _destination_directory_name,
                                 bool _overwrite_files = false);
  // Refuses an entry that lands outside the folder (compared on canonical paths) or is a symbolic link.
  static void ExtractRelativeToDirectory(const ZipArchiveEntry* _source, const std::string& _destination_directory_name,
                                         bool _overwrite = false);
  static void ExtractToFile(const ZipArchiveEntry* _source, const std::string& _destination_file_name, bool _overwrite);
};

}  // namespace Kestrova::Utils
