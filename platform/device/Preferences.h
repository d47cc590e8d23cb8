#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace carom {

// The device preference store: small typed values (text, integer, float) under text keys, kept in
// a JSON file. The file is read on first use and written, atomically, by save(); the shared device
// store is also saved when the process exits. A key holds one value of one type: reading it as
// another type gives the fallback. A value in the file that the store cannot hold (a number beyond
// int or float range, true, null, a list) is kept as it stands and written back by every save until
// the key is set or deleted; every read of it gives the fallback. One nested deeper than
// kMaxKeptNesting levels is dropped with a log line. Main thread only.
class Preferences {
 public:
  static constexpr std::string_view kFileName = "preferences.json";
  static constexpr int kMaxKeptNesting = 64;

  explicit Preferences(std::filesystem::path file);
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  // The store in the current data folder ("preferences.json"). When the data folder changes
  // (tests, --data-dir), the next call saves the old store and opens the one in the new folder.
  static Preferences& device();
  // Forgets the device store without saving it; the next device() reads the file again. For tests
  // that remove their data folder afterwards, so that no later save recreates it.
  static void discardDevice();

  std::string getString(std::string_view key, std::string_view fallback = "") const;
  int getInt(std::string_view key, int fallback = 0) const;
  float getFloat(std::string_view key, float fallback = 0.0f) const;
  bool hasKey(std::string_view key) const;

  void setString(std::string_view key, std::string_view value);
  void setInt(std::string_view key, int value);
  void setFloat(std::string_view key, float value);
  void deleteKey(std::string_view key);
  void deleteAll();

  // Writes the file when anything changed since the last save; true when the file holds the values.
  bool save();
  const std::filesystem::path& filePath() const { return file_; }

 private:
  // A file value none of the typed getters can answer, as its JSON text.
  struct KeptAsWritten {
    std::string json;
    bool operator==(const KeptAsWritten&) const = default;
  };
  using Value = std::variant<std::string, int, float, KeptAsWritten>;

  void loadOnce() const;
  void set(std::string_view key, Value value);
  template <class T> const T* find(std::string_view key) const;

  std::filesystem::path file_;
  mutable std::map<std::string, Value, std::less<>> values_;
  mutable bool loaded_ = false;
  bool changed_ = false;
};

}  // namespace carom
