/*
 * Packs folders into zip files and unpacks archives with libzip. ZipArchive reads its entry list
 * once, on construction, and each entry points back to it, so entries are usable only while their
 * archive lives. Both Extract overloads lead to ExtractToDirectory, which checks the entry count
 * and the declared sizes before anything is written, then passes entries one by one through
 * ExtractRelativeToDirectory for the path checks and ExtractToFile for the copy. Errors travel up
 * as exceptions until Zip or Extract logs them and returns false.
 */
#include "devtools/zip/zip_utils.h"

#include <zip.h>

#include <sys/stat.h>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>

#include "engine/engine.h"
#include "engine/game_settings.h"
#include "engine/log.h"

namespace Kestrova::Utils {

namespace fs = std::filesystem;

namespace {

constexpr std::uint64_t kDefaultMaxEntries = 100000;
constexpr std::uint64_t kDefaultMaxBytes = std::uint64_t{4} << 30;  // 4 GiB

// Falls back to stderr so that a failure is still reported when no engine is running.
void LogError(const std::string& line) {
  if (engine::Engine::HasCurrent())
    engine::Engine::Current().log().Error(line);
  else
    std::cerr << line << "\n";
}

std::uint64_t Cap(const char* key, std::uint64_t fallback) {
  if (!engine::Engine::HasCurrent()) return fallback;
  const double value = engine::Engine::Current().gameSettings().GetDouble(key, static_cast<double>(fallback));
  // Zero, a negative number and NaN all fail this comparison and select the fallback, so a setting
  // of 0 does not switch the limit off. Fractions are cut: 2.5 gives 2.
  return value > 0 ? static_cast<std::uint64_t>(value) : fallback;
}

std::string ErrorText(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  // The text belongs to the error object, so it is copied before zip_error_fini releases it.
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

std::time_t ToTimeT(fs::file_time_type time) {
  return std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(time));
}

// Compares whole path components: for the folder /data/out, the target /data/out/a gives "a" and
// passes, while /data/out2 gives "../out2" and fails, although it shares the prefix. The
// comparison is purely lexical, so both paths must already be resolved.
bool Inside(const fs::path& target, const fs::path& folder) {
  const fs::path relative = target.lexically_relative(folder);
  return !relative.empty() && *relative.begin() != ".." && !relative.is_absolute();
}

// Lets a unique_ptr drop an unfinished archive: zip_discard closes it without writing the changes.
struct ZipDiscard {
  void operator()(zip_t* archive) const {
    if (archive) zip_discard(archive);
  }
};

}  // namespace

// ---- ZipArchive ----

ZipArchive::ZipArchive(zip* archive, std::unique_ptr<std::vector<char>> bytes)
    : archive_(archive), bytes_(std::move(bytes)) {
  // If this constructor throws, the destructor does not run and the archive handle still belongs
  // to the caller, which is why Open and Read discard it in their catch blocks.
  const zip_int64_t count = zip_get_num_entries(archive_, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive_, static_cast<zip_uint64_t>(i), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME))
      throw ZipError(zip_strerror(archive_), "ZipArchive");
    ZipArchiveEntry entry;
    // The address must stay valid for as long as entries are used. Open and Read return a
    // unique_ptr, and moving that pointer does not move the archive itself.
    entry.archive = this;
    entry.index = static_cast<std::uint64_t>(i);
    entry.full_name = stat.name;
    entry.last_write_time = (stat.valid & ZIP_STAT_MTIME) ? stat.mtime : 0;
    // An unknown size becomes 0, and ExtractToFile then refuses the entry as soon as it yields a
    // byte.
    entry.length = (stat.valid & ZIP_STAT_SIZE) ? stat.size : 0;
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    // Archives made on Unix keep the file mode in the upper 16 bits of the external attributes, so
    // the link test applies only to them.
    if (zip_file_get_external_attributes(archive_, entry.index, 0, &system, &attributes) == 0 &&
        system == ZIP_OPSYS_UNIX)
      entry.symbolic_link = S_ISLNK(attributes >> 16);
    entries_.push_back(std::move(entry));
  }
}

ZipArchive::~ZipArchive() {
  // Runs before the members are destroyed, so the buffer in bytes_ is still there while libzip
  // closes an archive that was opened over it.
  if (archive_) zip_discard(archive_);
}

std::unique_ptr<ZipArchive> ZipArchive::Open(const std::string& path) {
  int code = 0;
  // ZIP_CHECKCONS makes libzip run additional consistency checks and refuse an archive that fails
  // them.
  zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (!archive) throw ZipError("Could not open '" + path + "': " + ErrorText(code), "ZipArchive::Open");
  try {
    return std::unique_ptr<ZipArchive>(new ZipArchive(archive, nullptr));
  } catch (...) {
    zip_discard(archive);
    throw;
  }
}

std::unique_ptr<ZipArchive> ZipArchive::Read(std::istream& stream) {
  const auto start = stream.tellg();
  auto bytes = std::make_unique<std::vector<char>>();
  stream.seekg(0, std::ios::end);
  const auto end = stream.tellg();
  // Reading starts at the first byte of the stream, not at the position where the caller left it;
  // that position is only restored afterwards.
  stream.seekg(0, std::ios::beg);
  if (!stream || end < 0) throw ZipError("The stream is not seekable", "ZipArchive::Read");
  bytes->resize(static_cast<std::size_t>(end));
  stream.read(bytes->data(), static_cast<std::streamsize>(bytes->size()));
  // The outcome is saved now because the clear() below wipes the error state, and seekg would fail
  // on a stream that is still marked as failed.
  const bool read = static_cast<bool>(stream);
  // The caller's stream stays open, where it was.
  stream.clear();
  stream.seekg(start);
  if (!read) throw ZipError("The stream could not be read", "ZipArchive::Read");
  zip_error_t error;
  zip_error_init(&error);
  // The 0 tells libzip not to free the buffer. It stays with bytes, which moves into the
  // ZipArchive below; moving the unique_ptr leaves the characters where they are.
  zip_source_t* source = zip_source_buffer_create(bytes->data(), bytes->size(), 0, &error);
  zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
  if (!archive) {
    // libzip takes over the source only when the open succeeds, so after a failure it has to be
    // freed here.
    if (source) zip_source_free(source);
    const std::string message = zip_error_strerror(&error);
    zip_error_fini(&error);
    throw ZipError("The stream is not a zip archive: " + message, "ZipArchive::Read");
  }
  zip_error_fini(&error);
  try {
    return std::unique_ptr<ZipArchive>(new ZipArchive(archive, std::move(bytes)));
  } catch (...) {
    zip_discard(archive);
    throw;
  }
}

// ---- ZipUtils ----

bool ZipUtils::Zip(const std::string& _source_folder_path, const std::string& _destination_zip_path,
                   CompressionLevel _compression_level, bool _include_base_directory) {
  try {
    const fs::path source = fs::path(_source_folder_path).lexically_normal();
    if (!fs::is_directory(source)) throw ZipError("'" + _source_folder_path + "' is not a folder", "ZipUtils::Zip");
    int code = 0;
    // ZIP_EXCL makes an existing destination an error instead of adding to it. libzip writes the
    // file in zip_close, so a throw before that point discards the pending entries.
    std::unique_ptr<zip_t, ZipDiscard> archive(zip_open(_destination_zip_path.c_str(), ZIP_CREATE | ZIP_EXCL, &code));
    if (!archive) throw ZipError("'" + _destination_zip_path + "': " + ErrorText(code), "ZipUtils::Zip");
    std::string base;
    if (_include_base_directory) {
      // A path written as "a/saves/" keeps its final slash when normalized and has no filename, so
      // the name comes from its parent path. Either spelling gives "saves/" as the prefix of the
      // entry names.
      base = (source.has_filename() ? source.filename() : source.parent_path().filename()).string();
      if (!base.empty()) base += "/";
    }
    std::vector<fs::directory_entry> found(fs::recursive_directory_iterator(source), {});
    // Directory iteration has no specified order; sorting gives the same entry order for the same
    // tree.
    std::sort(found.begin(), found.end());
    for (const auto& entry : found) {
      const std::string name = base + entry.path().lexically_relative(source).generic_string();
      // symlink_status does not follow links, so a link to a folder is not taken for a folder.
      // Only empty folders get an entry of their own, as the others are implied by the names of
      // their files.
      if (entry.symlink_status().type() == fs::file_type::directory) {
        if (fs::is_empty(entry.path()) && zip_dir_add(archive.get(), name.c_str(), ZIP_FL_ENC_UTF_8) < 0)
          throw ZipError(zip_strerror(archive.get()), "ZipUtils::Zip");
        continue;
      }
      // This test does follow links: a link to a file is stored with the content of its target,
      // while links to folders and special files are left out.
      if (!entry.is_regular_file()) continue;
      zip_source_t* file = zip_source_file(archive.get(), entry.path().c_str(), 0, -1);
      if (!file) throw ZipError(zip_strerror(archive.get()), "ZipUtils::Zip");
      const zip_int64_t index = zip_file_add(archive.get(), name.c_str(), file, ZIP_FL_ENC_UTF_8);
      if (index < 0) {
        // The archive owns the source only after a successful add.
        zip_source_free(file);
        throw ZipError(zip_strerror(archive.get()), "ZipUtils::Zip");
      }
      const auto at = static_cast<zip_uint64_t>(index);
      // Level 1 is deflate's fastest and 9 its densest. Any value other than NoCompression and
      // Fastest gets 9.
      const bool compressed =
          _compression_level == CompressionLevel::NoCompression
              ? zip_set_file_compression(archive.get(), at, ZIP_CM_STORE, 0) == 0
              : zip_set_file_compression(archive.get(), at, ZIP_CM_DEFLATE,
                                         _compression_level == CompressionLevel::Fastest ? 1 : 9) == 0;
      if (!compressed || zip_file_set_mtime(archive.get(), at, ToTimeT(entry.last_write_time()), 0) != 0)
        throw ZipError(zip_strerror(archive.get()), "ZipUtils::Zip");
    }
    if (zip_close(archive.get()) != 0) throw ZipError(zip_strerror(archive.get()), "ZipUtils::Zip");
    // A successful zip_close has already freed the handle, so it is released to keep ZipDiscard
    // from touching it again. After a failed close the handle is still valid, and the deleter
    // discards it.
    archive.release();
    return true;
  } catch (const std::exception& e) {
    LogError(std::string("ZipUtils::Zip, Failed zipping folder with message: ") + e.what());
    return false;
  }
}

bool ZipUtils::Extract(const std::string& _archive_path, const std::string& _destination_folder) {
  try {
    ExtractToDirectory(_archive_path, _destination_folder);
    return true;
  } catch (const std::exception& e) {
    // Only a ZipError carries the place where it arose; other exceptions are logged with this
    // function's name.
    const auto* error = dynamic_cast<const ZipError*>(&e);
    LogError(std::string("ZipUtils::Extract, Failed unzipping archive with message: ") + e.what() + ", Stack: at " +
             (error ? error->where : std::string("ZipUtils::Extract")));
    return false;
  }
}

bool ZipUtils::Extract(std::istream& _stream, const std::string& _destination_folder) {
  try {
    auto archive = ZipArchive::Read(_stream);
    ExtractToDirectory(*archive, _destination_folder, false);
    return true;
  } catch (const std::exception& e) {
    LogError(std::string("ZipUtils::Extract, Failed unzipping archive with message: ") + e.what());
    return false;
  }
}

void ZipUtils::ExtractToDirectory(const std::string& _archive_path, const std::string& _destination_directory_name) {
  auto archive = ZipArchive::Open(_archive_path);
  ExtractToDirectory(*archive, _destination_directory_name, false);
}

void ZipUtils::ExtractToDirectory(ZipArchive& _source, const std::string& _destination_directory_name,
                                  bool _overwrite_files) {
  const auto& entries = _source.entries();
  const std::uint64_t maxEntries = Cap(kMaxEntriesSetting, kDefaultMaxEntries);
  const std::uint64_t maxBytes = Cap(kMaxBytesSetting, kDefaultMaxBytes);
  if (entries.size() > maxEntries)
    throw ZipError("The archive has " + std::to_string(entries.size()) + " entries, more than the " +
                       std::to_string(maxEntries) + " allowed",
                   "ZipUtils::ExtractToDirectory");
  std::uint64_t total = 0;
  for (const auto& entry : entries) {
    total += entry.length;
    // The sum catches what single sizes do not: with a 4 GiB limit, entries of 3 and 2 GiB pass
    // alone but fail together. The single test in turn catches a length so large that adding it
    // would wrap total around to a small number.
    if (entry.length > maxBytes || total > maxBytes)
      throw ZipError("The archive holds more than the " + std::to_string(maxBytes) + " uncompressed bytes allowed",
                     "ZipUtils::ExtractToDirectory");
  }
  // The first entry that throws ends the loop, and entries extracted before it stay on disk.
  for (const auto& entry : entries) ExtractRelativeToDirectory(&entry, _destination_directory_name, _overwrite_files);
}

void ZipUtils::ExtractRelativeToDirectory(const ZipArchiveEntry* _source,
                                          const std::string& _destination_directory_name, bool _overwrite) {
  if (!_source) throw std::invalid_argument("_source");
  if (_destination_directory_name.empty()) throw std::invalid_argument("_destination_directory_name");
  const std::string where = "ZipUtils::ExtractRelativeToDirectory (entry '" + _source->full_name + "')";
  // The folder must exist before the next step, because canonical fails on a missing path.
  fs::create_directories(_destination_directory_name);
  const fs::path folder = fs::canonical(_destination_directory_name);
  // Canonical on the part that exists, so a folder link inside the destination cannot lead out of it.
  const fs::path target = fs::weakly_canonical(folder / _source->full_name);
  const bool folderEntry = !_source->full_name.empty() && _source->full_name.back() == '/';
  // For the folder /data/out, the entry "../x" resolves to /data/x and is refused. An entry with
  // an absolute name replaces the folder when the paths are joined, and fails the same test.
  if (!(Inside(target, folder) || (folderEntry && target == folder)))
    throw ZipError("Extracting the entry '" + _source->full_name + "' would write outside the destination folder",
                   where);
  if (_source->symbolic_link)
    throw ZipError("The entry '" + _source->full_name + "' is a symbolic link, which is not extracted", where);
  if (folderEntry) {
    fs::create_directories(target);
    return;
  }
  // An archive may list "a/b.txt" without an entry for "a/", as those made by Zip do, so the
  // parent folders are created here.
  fs::create_directories(target.parent_path());
  ExtractToFile(_source, target.string(), _overwrite);
}

void ZipUtils::ExtractToFile(const ZipArchiveEntry* _source, const std::string& _destination_file_name,
                             bool _overwrite) {
  if (!_source) throw std::invalid_argument("_source");
  if (_destination_file_name.empty()) throw std::invalid_argument("_destination_file_name");
  const std::string where = "ZipUtils::ExtractToFile (entry '" + _source->full_name + "')";
  // Looks at the link itself: following it would make a dangling link seem like a free name, and
  // the stream below would then write through it.
  const fs::file_status status = fs::symlink_status(_destination_file_name);
  if (fs::is_symlink(status)) throw ZipError("The file '" + _destination_file_name + "' is a symbolic link", where);
  // Overwriting applies to regular files only; a folder or device with this name is an error even
  // when _overwrite is set.
  if (fs::exists(status) && (!_overwrite || !fs::is_regular_file(status)))
    throw ZipError("The file '" + _destination_file_name + "' already exists.", where);
  zip_file_t* in = zip_fopen_index(_source->archive->handle(), _source->index, 0);
  if (!in) throw ZipError(zip_strerror(_source->archive->handle()), where);
  std::ofstream out(_destination_file_name, std::ios::binary | std::ios::trunc);
  std::vector<char> buffer(std::size_t{1} << 16);
  std::uint64_t written = 0;
  std::string failure;
  while (out) {
    const zip_int64_t read = zip_fread(in, buffer.data(), buffer.size());
    if (read < 0) {
      // Copied into a string now, since the text belongs to in, which is closed after the loop.
      failure = zip_file_strerror(in);
      break;
    }
    if (read == 0) break;
    written += static_cast<std::uint64_t>(read);
    // ExtractToDirectory added up declared lengths only. Stopping at the declared length keeps the
    // bytes written within the total it approved.
    if (written > _source->length) {
      failure = "the entry holds more bytes than its header says";
      break;
    }
    out.write(buffer.data(), static_cast<std::streamsize>(read));
  }
  zip_fclose(in);
  out.close();
  // Tested after close, because buffered data may fail to reach the disk only then. An earlier
  // read failure keeps its own message.
  if (failure.empty() && !out) failure = "cannot write '" + _destination_file_name + "'";
  if (!failure.empty()) throw ZipError(failure, where);
  std::error_code ignored;  // a time that cannot be set is left as it is
  // Set after the file is closed, as later writes would change the time again. An entry without a
  // stored time has 0 here, which is the start of 1970.
  fs::last_write_time(
      _destination_file_name,
      std::chrono::file_clock::from_sys(std::chrono::system_clock::from_time_t(_source->last_write_time)), ignored);
}

}  // namespace Kestrova::Utils
