// Loads random and mutated save files next to an older good one. A file whose checksum holds
// (judged by a plain reimplementation of the save text rules) must load exactly; any other
// file must be set aside as ".corrupt" and the older save must load instead.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/config/MathExtensions.h"
#include "engine/storage/PersistentStorage.h"
#include "engine/storage/Utf16Text.h"
#include "platform/files/Files.h"
#include "platform/files/TextDecoding.h"
#include "platform/log/Log.h"

namespace {

namespace fs = std::filesystem;
using carom::PersistentStorage;
using carom::Utf16Text;

fs::path folder;
std::string olderSave;

void removeFolder() {
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

std::string lowerAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

void replaceAll(std::u16string& text, std::u16string_view from, std::u16string_view to) {
  for (std::size_t at = 0; (at = text.find(from, at)) != std::u16string::npos; at += to.size()) {
    text.replace(at, from.size(), to);
  }
}

std::vector<std::u16string> split(const std::u16string& text, char16_t at) {
  std::vector<std::u16string> pieces(1);
  for (const char16_t unit : text) {
    if (unit == at) {
      pieces.emplace_back();
    } else {
      pieces.back() += unit;
    }
  }
  return pieces;
}

// The save text rules, written the slow and literal way: nothing when the checksum fails.
std::optional<std::map<std::string, std::string>> referenceLoad(const std::string& fileBytes) {
  const std::string decoded = carom::TextDecoding::toUtf8(
      {reinterpret_cast<const std::uint8_t*>(fileBytes.data()), fileBytes.size()});
  if (decoded.empty()) return std::nullopt;
  PersistentStorage scrambler;
  std::u16string plain = scrambler.unobfuscate(Utf16Text::fromUtf8(decoded), scrambler.version2Sig());
  replaceAll(plain, u"%$%", u"\n");
  replaceAll(plain, u"!%#%!", u"\t");
  const std::vector<std::u16string> lines = split(plain, u'\n');

  // The checksum is read by the shared integer parser; it parses when the fallback does not matter.
  std::string checksumText;
  for (const char16_t unit : lines[0]) {
    if (unit >= 0x80) return std::nullopt;
    checksumText += static_cast<char>(unit);
  }
  const int checksum = carom::MathExtensions::parseInt(std::string_view(checksumText), 0);
  if (checksum != carom::MathExtensions::parseInt(std::string_view(checksumText), 1)) return std::nullopt;

  std::map<std::string, std::string> entries;
  std::uint32_t sum = 0;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::u16string> parts = split(lines[i], u'\t');
    if (parts.size() < 2) continue;
    for (int p = 0; p < 2; ++p) {
      for (const char16_t unit : parts[p]) sum += unit;
    }
    entries[lowerAscii(Utf16Text::toUtf8(parts[0]))] = Utf16Text::toUtf8(parts[1]);
  }
  if (static_cast<std::int32_t>(sum) != checksum) return std::nullopt;
  return entries;
}

std::string scrambledFile(const std::u16string& plain) {
  PersistentStorage scrambler;
  return Utf16Text::toUtf8(scrambler.obfuscate(plain, scrambler.version2Sig()));
}

// The file under test, chosen by the first byte: raw bytes, a plain text scrambled as the game
// would, or a real save of fuzzed entries with one byte changed.
std::string fileUnderTest(const std::uint8_t* data, std::size_t size) {
  const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 3) {
    case 0:
      return rest;
    case 1:
      return scrambledFile(Utf16Text::fromUtf8(rest));
    default: {
      PersistentStorage storage;
      std::size_t at = 3;
      while (at < rest.size()) {
        const std::size_t keyEnd = std::min(rest.find('\0', at), rest.size());
        const std::size_t valueEnd = std::min(rest.find('\0', std::min(keyEnd + 1, rest.size())), rest.size());
        storage.setString(rest.substr(at, keyEnd - at), rest.substr(std::min(keyEnd + 1, rest.size()),
                                                                     valueEnd - std::min(keyEnd + 1, rest.size())));
        at = valueEnd + 1;
      }
      std::string file = scrambledFile(Utf16Text::fromUtf8(storage.storeAsString()));
      if (rest.size() >= 3 && !file.empty()) {
        const std::size_t position = (static_cast<unsigned char>(rest[0]) << 8 | static_cast<unsigned char>(rest[1])) % file.size();
        file[position] = static_cast<char>(file[position] ^ (rest[2] | 1));
      }
      return file;
    }
  }
}

void writeFile(const fs::path& path, const std::string& bytes) {
  if (!carom::Files::writeText(path, bytes)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  carom::Log::setEchoToStderr(false);
  folder = fs::temp_directory_path() / ("carom-fuzz-" + carom::Files::scratchName());
  fs::create_directories(folder);
  std::atexit(removeFolder);
  carom::Files::setDataFolder(folder);
  PersistentStorage older;
  older.setString("fuzz", "older");
  olderSave = scrambledFile(Utf16Text::fromUtf8(older.storeAsString()));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  for (const auto& entry : fs::directory_iterator(folder)) fs::remove(entry.path());
  const fs::path olderPath = folder / "core.dmp.2.0";
  const fs::path fuzzedPath = folder / "core.dmp.2.1";
  writeFile(olderPath, olderSave);
  fs::last_write_time(olderPath, fs::file_time_type::clock::now() - std::chrono::hours(1));
  const std::string fuzzed = fileUnderTest(data, size);
  writeFile(fuzzedPath, fuzzed);
  writeFile(folder / "rec.dmp", fuzzedPath.string());

  const std::optional<std::map<std::string, std::string>> expected = referenceLoad(fuzzed);
  auto storage = PersistentStorage::storageFromSaveFile();
  bool loaded = false;
  storage->loadFromDisk([&](bool ok) { loaded = ok; });
  if (!loaded) std::abort();  // the older save is always there to fall back on

  const bool setAside = fs::exists(fs::path(fuzzedPath.string() + ".corrupt"));
  if (setAside == expected.has_value() || fs::exists(fuzzedPath) == setAside) std::abort();
  const std::map<std::string, std::string> wanted =
      expected ? *expected : std::map<std::string, std::string>{{"fuzz", "older"}};
  if (storage->allKeys().size() != wanted.size()) std::abort();
  for (const auto& [key, value] : wanted) {
    if (storage->stringForKey(key, std::nullopt) != value) std::abort();
  }
  return 0;
}
