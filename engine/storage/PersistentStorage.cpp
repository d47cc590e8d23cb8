/*
 * Keeps key/value text pairs in the order they were first stored, with an index from key to
 * position, and writes them as one text headed by a checksum. Saving builds that text, scrambles
 * it unit by unit and hands it to the save location; loading reverses this and moves on to a
 * remaining file when one does not verify. Building, scrambling and checking share one text
 * buffer, so each use ends the life of the previous contents. Setters mark the state as changed
 * and leave the writing to a save.
 */
#include "engine/storage/PersistentStorage.h"

#include <climits>
#include <cstdint>
#include <fmt/format.h>

#include "engine/config/MathExtensions.h"
#include "engine/files/SystemHelper.h"
#include "engine/logging/KDebug.h"
#include "engine/storage/SaveLocationPersistentData.h"
#include "engine/storage/Utf16Text.h"
#include "platform/log/Log.h"

namespace carom {
namespace {

// 258 letters and digits. Never change it: every build must read the files of every other build.
constexpr std::string_view kVersion2Sig =
    "kPT2XZhBtZHPzengy434M67Y9cMD0A51TCa3A7OKgYeJkf42FJlIHIH9H9Y0iLhojeZRsoaa7a3IWU49ojqpTQcYBQrOLVnZL9iGTFcjT2SEH3"
    "1JsqCsJ3Zio8UtN3ftgXuwVNbPxa9nyVNiFmO3atjDBMI5EmEh1eVbYprmoSLyHiBAlNgtvDRGN8dIx08HCrgvwyZKoaxQe6hKvUEGsrSqkOFA"
    "cIGd0OUwRqNs4AX8blhharcpz35nvuhOgbziqt";
static_assert(kVersion2Sig.size() == 258);

constexpr std::size_t kInitialEntries = 150;
constexpr std::size_t kInitialBuilder = 4096;
constexpr std::size_t kLoggedChecksumText = 32;
constexpr std::u16string_view kEntrySeparator = u"%$%";
constexpr std::u16string_view kValueSeparator = u"!%#%!";

// The shared integer parser with a success flag: a text that parses gives the same number
// whatever the fallback, so any checksum, negative ones included, is told apart from a failure.
std::optional<std::int32_t> parseChecksum(std::u16string_view units) {
  std::string ascii;
  ascii.reserve(units.size());
  for (const char16_t u : units) {
    if (u >= 0x80) return std::nullopt;  // numbers are ASCII, and so is the white space around them
    ascii.push_back(static_cast<char>(u));
  }
  const int low = MathExtensions::parseInt(std::string_view(ascii), INT32_MIN);
  if (low != MathExtensions::parseInt(std::string_view(ascii), INT32_MAX)) return std::nullopt;
  return low;
}

// A damaged file may hold no separator at all, and then the whole content counts as checksum text;
// only its start is logged.
std::string loggedChecksumText(std::u16string_view units) {
  return Utf16Text::toUtf8(units.substr(0, kLoggedChecksumText));
}

// Walks `text` one unit in the direction `sign`, starting at key index 3 and wrapping to 0.
void scramble(std::u16string& text, std::u16string_view key, int sign) {
  if (key.empty()) return;
  // The remainder keeps the start inside keys shorter than four units: a key of two starts at
  // index 1.
  std::size_t k = 3 % key.size();
  for (char16_t& unit : text) {
    // The cast wraps at 16 bits, so adding and subtracting the same key unit cancel out even past
    // the end of the range.
    unit = static_cast<char16_t>(unit + sign * key[k]);
    if (++k == key.size()) k = 0;
  }
}

// Indexed by the numeric value of Check, so the names must stay in the order of its enumerators.
std::string_view checkName(int check) {
  static constexpr std::string_view names[] = {"fillPrefMapAndVerify", "validateData", "loadFromRaw"};
  return names[check];
}

}  // namespace

PersistentStorage::PersistentStorage() : version2Sig_(Utf16Text::fromUtf8(AsciiCase::toLower(kVersion2Sig))) {
  prefMap_.reserve(kInitialEntries);
  index_.reserve(kInitialEntries);
  stringBuilder_.reserve(kInitialBuilder);
}

// Only attaches the save location; the entries stay empty until loadFromDisk is called.
std::unique_ptr<PersistentStorage> PersistentStorage::storageFromSaveFile() {
  auto storage = std::make_unique<PersistentStorage>();
  storage->saveLocationInitialise();
  return storage;
}

// Takes the plain text that storeAsString gives, without scrambling. A text that fails its
// checksum leaves the storage empty, and with no save location attached saveToDisk writes nothing.
std::unique_ptr<PersistentStorage> PersistentStorage::storageFromString(std::string_view text) {
  auto storage = std::make_unique<PersistentStorage>();
  storage->stringBuilder_.clear();
  Utf16Text::appendFromUtf8(storage->stringBuilder_, text);
  storage->verify(storage->stringBuilder_, Check::Raw);
  return storage;
}

void PersistentStorage::saveLocationInitialise() {
  saveLocationInitialise(std::make_unique<SaveLocationPersistentData>());
}

void PersistentStorage::saveLocationInitialise(std::unique_ptr<SaveLocation> location) {
  saveLocation_ = std::move(location);
  if (saveLocation_) saveLocation_->Initialise();
}

void PersistentStorage::saveLocationTerminate() {
  if (!saveLocation_) return;
  saveLocation_->Terminate();
  saveLocation_.reset();
}

void PersistentStorage::saveLocationUpdate() {
  if (saveLocation_) saveLocation_->Update();
}

// The pointer goes into the entry vector, so it holds only until the next store or removal.
const PersistentStorage::Entry* PersistentStorage::find(std::string_view key) const {
  const auto it = index_.find(key);
  return it == index_.end() ? nullptr : &prefMap_[it->second];
}

// A known key keeps its position and only its value changes, so the saved order stays stable.
void PersistentStorage::store(std::string key, std::optional<std::string> value) {
  const auto it = index_.find(std::string_view(key));
  if (it != index_.end()) {
    prefMap_[it->second].value = std::move(value);
    return;
  }
  index_.emplace(key, prefMap_.size());
  prefMap_.push_back({std::move(key), std::move(value)});
}

// The default answers for a missing key only; a key stored without a value gives nothing.
std::optional<std::string> PersistentStorage::stringForKey(std::string_view key,
                                                           std::optional<std::string> defaultValue) const {
  const Entry* entry = find(key);
  return entry ? entry->value : defaultValue;
}

// Text that is no number gives 0, not the default: a stored "abc" with default 5 reads as 0.
std::int32_t PersistentStorage::intForKey(std::string_view key, std::int32_t defaultValue) const {
  const Entry* entry = find(key);
  if (!entry) return defaultValue;
  return MathExtensions::parseInt(entry->value, 0);
}

float PersistentStorage::floatForKey(std::string_view key, float defaultValue) const {
  const Entry* entry = find(key);
  if (!entry) return defaultValue;
  return MathExtensions::parseFloat(entry->value, 0.0f);
}

void PersistentStorage::setString(std::string_view key, std::optional<std::string_view> text) {
  store(std::string(key), text ? std::optional<std::string>(*text) : std::nullopt);
  stateHasChanged_ = true;
}

void PersistentStorage::setInt(std::string_view key, std::int32_t value) { setString(key, fmt::format("{}", value)); }

void PersistentStorage::setFloat(std::string_view key, float value) { setString(key, fmt::format("{}", value)); }

void PersistentStorage::removeKey(std::string_view key) {
  const auto it = index_.find(key);
  if (it == index_.end() || !prefMap_[it->second].value) return;
  const std::size_t position = it->second;
  index_.erase(it);
  prefMap_.erase(prefMap_.begin() + static_cast<std::ptrdiff_t>(position));
  // The entries behind the erased one moved down by one: after removing position 2, positions 3
  // and 4 become 2 and 3.
  for (auto& [folded, at] : index_) {
    if (at > position) --at;
  }
  // A removal must reach the disk like any other change, or a kill before the next change loses it.
  stateHasChanged_ = true;
}

void PersistentStorage::deleteAll() {
  prefMap_.clear();
  index_.clear();
  stateHasChanged_ = true;
}

std::vector<std::string> PersistentStorage::allKeys() const {
  std::vector<std::string> keys;
  keys.reserve(prefMap_.size());
  for (const Entry& entry : prefMap_) keys.push_back(entry.key);
  return keys;
}

// Two passes, as the checksum stands in front: entry a with value 1 and sum S gives S, "%$%", a,
// "!%#%!", 1, "%$%". The sum is unsigned so that overflow wraps, and is written as a signed
// number. A missing value adds nothing to the sum and is written as empty, so it loads as an empty
// string. Nothing is escaped: keys and values must be free of the separators, tabs and line feeds.
void PersistentStorage::buildSaveText(std::u16string& out) const {
  std::uint32_t sum = 0;
  for (const Entry& entry : prefMap_) {
    sum += static_cast<std::uint32_t>(Utf16Text::unitSum(entry.key));
    if (entry.value) sum += static_cast<std::uint32_t>(Utf16Text::unitSum(*entry.value));
  }
  out.clear();
  for (const char digit : fmt::format("{}", static_cast<std::int32_t>(sum))) out.push_back(static_cast<char16_t>(digit));
  out += kEntrySeparator;
  for (const Entry& entry : prefMap_) {
    Utf16Text::appendFromUtf8(out, entry.key);
    out += kValueSeparator;
    if (entry.value) Utf16Text::appendFromUtf8(out, *entry.value);
    out += kEntrySeparator;
  }
}

std::string PersistentStorage::storeAsString() {
  buildSaveText(stringBuilder_);
  return Utf16Text::toUtf8(stringBuilder_);
}

std::u16string PersistentStorage::obfuscate(std::u16string_view text, std::u16string_view key) {
  stringBuilder_.assign(text);
  scramble(stringBuilder_, key, +1);
  return stringBuilder_;
}

std::u16string PersistentStorage::unobfuscate(std::u16string_view text, std::u16string_view key) {
  stringBuilder_.assign(text);
  scramble(stringBuilder_, key, -1);
  return stringBuilder_;
}

std::int32_t PersistentStorage::checksumForString(std::string_view text) { return Utf16Text::unitSum(text); }

// The guard stops a save from inside the location's own write. A location that writes later
// (the save files do) is done with the save once it has queued it: a save asked for before the
// write lands is queued after it, never dropped, as it may hold the last state the player reaches.
void PersistentStorage::saveToDisk(bool validateSave) {
  if (currentlySaving_) return;
  currentlySaving_ = true;
  buildSaveText(stringBuilder_);
  scramble(stringBuilder_, version2Sig_, +1);
  // Taken as a string of its own because validating the save reuses the shared buffer.
  const std::string fileText = Utf16Text::toUtf8(stringBuilder_);
  if (saveLocation_) {
    saveLocation_->SaveData(fileText, [this, validateSave] {
      // Cleared before validating, or the repeat save below would be refused by the guard when the
      // location answers at once. The callback holds `this`, so the storage must outlive a pending
      // write.
      currentlySaving_ = false;
      if (!validateSave) return;
      validateLastSave([this](bool valid) {
        // One more try without validation, so that a save that keeps failing cannot loop.
        if (!valid) saveToDisk(false);
      });
    });
  }
  currentlySaving_ = false;
  stateHasChanged_ = false;
}

void PersistentStorage::loadFromDisk(LoadCompletion completion) {
  loadCompleteCallback_ = std::move(completion);
  const std::int32_t count = saveLocation_ ? saveLocation_->GetSaveFileCount() : 0;
  if (count <= 0) {
    if (loadCompleteCallback_) loadCompleteCallback_(false);
    return;
  }
  // One attempt per counted file and one spare: a file that cannot be set aside must not
  // make the load try it forever.
  setAside_.clear();
  loadAttempt(count + 1);
}

// With two files the count starts at 3; the callback sees 2, 1 and 0, and stops at 0, so the
// location is read three times at most.
void PersistentStorage::loadAttempt(std::int32_t attemptsLeft) {
  saveLocation_->LoadData([this, attemptsLeft](std::optional<std::string> text) { loadCallback(text, attemptsLeft - 1); });
}

void PersistentStorage::loadCallback(const std::optional<std::string>& text, std::int32_t attemptsLeft) {
  const bool loaded = text && !text->empty() && fillPrefMapAndVerify(*text);
  if (!loaded) {
    if (std::string file = saveLocation_->DeleteLastUpdatedFile(); !file.empty()) setAside_.push_back(std::move(file));
    if (saveLocation_->GetSaveFileCount() > 0 && attemptsLeft > 0) {
      loadAttempt(attemptsLeft);
      return;
    }
    // The player's progress is gone: say so wherever the log goes, whatever its level.
    if (!setAside_.empty()) {
      Log::warning("[PersistentStorage] Every save file was damaged, so a new game starts. Set aside: " +
                   SystemHelper::listToString(setAside_, ", "));
    }
  }
  // Reached once per load: a retry returns above and leaves the answer to its own callback.
  if (loadCompleteCallback_) loadCompleteCallback_(loaded);
}

void PersistentStorage::validateLastSave(const std::function<void(bool valid)>& callback) {
  if (!callback) {
    KDebug::LogError("[PersistentStorage] validateLastSave() was passed a null callback");
    return;
  }
  if (!saveLocation_ || saveLocation_->GetSaveFileCount() <= 0) {
    callback(false);
    return;
  }
  saveLocation_->LoadData([this, callback](std::optional<std::string> text) {
    callback(text && !text->empty() && validateData(*text));
  });
}

void PersistentStorage::unscrambleFileText(std::string_view fileText) {
  stringBuilder_.clear();
  Utf16Text::appendFromUtf8(stringBuilder_, fileText);
  scramble(stringBuilder_, version2Sig_, -1);
}

bool PersistentStorage::fillPrefMapAndVerify(std::string_view fileText) {
  unscrambleFileText(fileText);
  return verify(stringBuilder_, Check::Fill);
}

bool PersistentStorage::validateData(std::string_view fileText) {
  unscrambleFileText(fileText);
  return verify(stringBuilder_, Check::Validate);
}

// Reads the checksum, then walks the lines, adding up keys and values. Validate leaves the entries
// alone; the other checks store each pair on the way, before the sum is known, and clear the whole
// map if it does not match. `plain` may view the shared buffer, so nothing called from here may
// write to that buffer.
bool PersistentStorage::verify(std::u16string_view plain, Check check) {
  const std::string_view where = checkName(static_cast<int>(check));

  // Lines end at a line feed or "%$%"; fields end at a tab or "!%#%!". The two markers cannot
  // overlap, so one left-to-right walk finds what replacing them and splitting would.
  const std::size_t size = plain.size();
  auto separatorAt = [&](std::size_t i, std::u16string_view separator) {
    return plain.compare(i, separator.size(), separator) == 0;
  };
  // Length of the line separator at i, or 0.
  auto lineEndAt = [&](std::size_t i) -> std::size_t {
    if (plain[i] == u'\n') return 1;
    return plain[i] == u'%' && separatorAt(i, kEntrySeparator) ? kEntrySeparator.size() : 0;
  };

  std::size_t at = 0;
  std::size_t separatorLength = 0;
  while (at < size && (separatorLength = lineEndAt(at)) == 0) ++at;
  const std::u16string_view checksumText = plain.substr(0, at);
  const std::optional<std::int32_t> checksum = parseChecksum(checksumText);
  if (!checksum) {
    KDebug::LogError(fmt::format("[PersistentStorage] {} - Failed to parse checksum string: '{}'", where,
                                 loggedChecksumText(checksumText)));
    return false;
  }
  at += separatorLength;

  std::uint32_t sum = 0;
  while (at < size) {
    std::u16string_view fields[2];
    std::size_t fieldCount = 0;
    std::size_t fieldStart = at;
    std::size_t i = at;
    separatorLength = 0;
    for (; i < size; ++i) {
      const char16_t unit = plain[i];
      if (unit == u'\n' || unit == u'%') {
        if ((separatorLength = lineEndAt(i)) != 0) break;
      } else if (unit == u'\t' || (unit == u'!' && separatorAt(i, kValueSeparator))) {
        // Fields past the second are counted but not kept, so they add nothing to the sum.
        if (fieldCount < 2) fields[fieldCount] = plain.substr(fieldStart, i - fieldStart);
        ++fieldCount;
        // Stops on the marker's last unit, as the loop steps once more: five units move i by 4.
        i += unit == u'\t' ? 0 : kValueSeparator.size() - 1;
        fieldStart = i + 1;
      }
    }
    if (fieldCount < 2) fields[fieldCount] = plain.substr(fieldStart, i - fieldStart);
    ++fieldCount;
    at = i + separatorLength;
    // A line without a pair, such as an empty one, is neither stored nor summed.
    if (fieldCount < 2) continue;

    sum += static_cast<std::uint32_t>(Utf16Text::unitSum(fields[0]));
    sum += static_cast<std::uint32_t>(Utf16Text::unitSum(fields[1]));
    // Goes through store rather than setString, so that loading does not mark the state as
    // changed.
    if (check != Check::Validate) store(Utf16Text::toUtf8(fields[0]), Utf16Text::toUtf8(fields[1]));
  }

  if (static_cast<std::int32_t>(sum) == *checksum) return true;
  if (check == Check::Validate) {
    KDebug::LogError("[PersistentStorage] validateData - Checksum comparison failed");
    return false;
  }
  KDebug::LogError(fmt::format("[PersistentStorage] {} - Checksum comparison failed so am clearing content", where));
  if (check == Check::Fill) ++corruptSavesFound_;
  // Clears everything, as the sum cannot tell which entry is damaged.
  prefMap_.clear();
  index_.clear();
  return false;
}

// Writes the plain form with a tab between key and value and a line feed after each entry, which
// storageFromString can read as well. The body is gathered first, because the checksum line goes
// in front of it.
bool PersistentStorage::saveToFile(std::string_view path) {
  std::uint32_t sum = 0;
  std::string text;
  for (const Entry& entry : prefMap_) {
    sum += static_cast<std::uint32_t>(Utf16Text::unitSum(entry.key));
    if (entry.value) sum += static_cast<std::uint32_t>(Utf16Text::unitSum(*entry.value));
    text += entry.key;
    text += '\t';
    text += entry.value.value_or("");
    text += '\n';
  }
  stateHasChanged_ = false;
  return SystemHelper::saveStringToFile(fmt::format("{}\n", static_cast<std::int32_t>(sum)) + text, path);
}

void PersistentStorage::DumpAllSaveFiles(SaveLocation::DumpCallback callback) {
  if (saveLocation_) {
    saveLocation_->DumpAllSaveFiles(std::move(callback));
  } else if (callback) {
    // Without a save location the caller still gets an answer.
    callback(std::nullopt);
  }
}

}  // namespace carom
