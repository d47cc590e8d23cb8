#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/storage/SaveLocation.h"
#include "engine/text/AsciiCase.h"

namespace carom {

// The string-to-string map behind the player's saved state, with its checksummed save text.
// Keys compare ASCII case-insensitively. The scrambling on disk only deters casual editing: it is
// no protection, and the checksum is no proof of origin. Main thread only.
class PersistentStorage {
 public:
  using LoadCompletion = std::function<void(bool success)>;

  PersistentStorage();

  // A store bound to the rotating save files of the data folder; nothing is loaded yet.
  static std::unique_ptr<PersistentStorage> storageFromSaveFile();
  // A store bound to no location, filled from a plain save text (a cloud copy); empty when the
  // text fails its checksum.
  static std::unique_ptr<PersistentStorage> storageFromString(std::string_view text);

  void saveLocationInitialise();
  // Binds (and initialises) the given location instead of the save files.
  void saveLocationInitialise(std::unique_ptr<SaveLocation> location);
  void saveLocationTerminate();
  void saveLocationUpdate();
  SaveLocation* saveLocation() const { return saveLocation_.get(); }

  std::optional<std::string> stringForKey(std::string_view key, std::optional<std::string> defaultValue) const;
  std::int32_t intForKey(std::string_view key, std::int32_t defaultValue) const;
  float floatForKey(std::string_view key, float defaultValue) const;
  // Nothing as the text stores the key with an absent value.
  void setString(std::string_view key, std::optional<std::string_view> text);
  void setInt(std::string_view key, std::int32_t value);
  void setFloat(std::string_view key, float value);
  void removeKey(std::string_view key);
  void deleteAll();
  std::vector<std::string> allKeys() const;

  // The plain (unscrambled) save text, UTF-8.
  std::string storeAsString();
  void save() { saveToDisk(true); }
  void saveToDisk(bool validateSave);
  void loadFromDisk(LoadCompletion completion);
  void validateLastSave(const std::function<void(bool valid)>& callback);
  // A readable, unscrambled dump of the map; replaces the file.
  bool saveToFile(std::string_view path);
  void DumpAllSaveFiles(SaveLocation::DumpCallback callback);

  std::u16string obfuscate(std::u16string_view text, std::u16string_view key);
  std::u16string unobfuscate(std::u16string_view text, std::u16string_view key);
  static std::int32_t checksumForString(std::string_view text);

  // The lower-cased scrambling key; fixed for every build so files stay readable across builds.
  const std::u16string& version2Sig() const { return version2Sig_; }
  bool stateHasChanged() const { return stateHasChanged_; }
  std::int32_t corruptSavesFound() const { return corruptSavesFound_; }

 private:
  struct Entry {
    std::string key;
    std::optional<std::string> value;
  };
  enum class Check { Fill, Validate, Raw };

  const Entry* find(std::string_view key) const;
  void store(std::string key, std::optional<std::string> value);
  void buildSaveText(std::u16string& out) const;
  // Checks (and for Fill and Raw, stores) the entries of a plain save text with line feeds or
  // "%$%" between entries and tabs or "!%#%!" between key and value.
  bool verify(std::u16string_view plain, Check check);
  bool fillPrefMapAndVerify(std::string_view fileText);
  bool validateData(std::string_view fileText);
  void unscrambleFileText(std::string_view fileText);
  void loadAttempt(std::int32_t attemptsLeft);
  void loadCallback(const std::optional<std::string>& text, std::int32_t attemptsLeft);

  std::vector<Entry> prefMap_;
  std::unordered_map<std::string, std::size_t, AsciiCaseHash, AsciiCaseEqual> index_;
  std::unique_ptr<SaveLocation> saveLocation_;
  LoadCompletion loadCompleteCallback_;
  // While the location takes a save; its write may land frames later.
  bool currentlySaving_ = false;
  std::u16string stringBuilder_;
  std::u16string version2Sig_;
  bool stateHasChanged_ = false;
  std::int32_t corruptSavesFound_ = 0;
  // The damaged files the load in progress has set aside (or passed over), for its warning.
  std::vector<std::string> setAside_;
};

}  // namespace carom
