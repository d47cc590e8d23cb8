#include <gtest/gtest.h>

#include <string>

#include "engine/storage/PersistentStorage.h"
#include "platform/files/Files.h"
#include "tests/engine/storage/TempDataFolder.h"
#include "tests/support/QueuedWrites.h"

namespace carom {
namespace {

// Every control character but tab and line feed, which separate the save text.
std::string controlCharacters() {
  std::string text;
  for (char c = 1; c < 0x20; ++c) {
    if (c != '\t' && c != '\n') text += c;
  }
  return text + "\x7F";
}

TEST(SaveRoundTrip, AnyTextSurvivesTheDiskExactly) {
  TempDataFolder folder;
  const std::pair<std::string, std::string> entries[] = {
      {"emoji", "\xF0\x9F\x98\x80\xF0\x9F\x8E\xB1 \xF0\x9F\x87\xB0\xF0\x9F\x87\xB7"},
      // U+D7A3 and its neighbours sit just below the surrogates: scrambled they become lone ones.
      {"hangul", "\xED\x9E\xA3\xED\x9E\xA2 \xED\x95\x9C\xEA\xB8\x80 \xEA\xB0\x80"},
      {"\xE6\x97\xA5\xE6\x9C\xAC", "\xE6\xBC\xA2\xE5\xAD\x97 \xE4\xB8\xAD\xE6\x96\x87 \xE3\x81\x8B\xE3\x81\xAA"},
      {"control", controlCharacters()},
      {"private", "\xEF\xBF\xBF\xEF\xBF\xBE\xEE\x80\x80"},
      {"big", std::string(5 * 1024 * 1024, 'x') + "\xED\x9E\xA3"},
  };
  auto storage = PersistentStorage::storageFromSaveFile();
  for (const auto& [key, value] : entries) storage->setString(key, value);
  storage->save();
  finishQueuedWrites();

  // The scrambled file really carries lone surrogates (three-byte ED A0..BF sequences).
  const std::string file = *Files::readText(folder / "core.dmp.2.1");
  bool loneSurrogate = false;
  for (std::size_t i = 0; i + 1 < file.size() && !loneSurrogate; ++i) {
    loneSurrogate = static_cast<unsigned char>(file[i]) == 0xED && static_cast<unsigned char>(file[i + 1]) >= 0xA0;
  }
  EXPECT_TRUE(loneSurrogate);

  auto loaded = PersistentStorage::storageFromSaveFile();
  bool ok = false;
  loaded->loadFromDisk([&](bool success) { ok = success; });
  ASSERT_TRUE(ok);
  EXPECT_EQ(loaded->corruptSavesFound(), 0);
  for (const auto& [key, value] : entries) EXPECT_EQ(loaded->stringForKey(key, std::nullopt), value) << key;

  auto cloud = PersistentStorage::storageFromString(storage->storeAsString());
  for (const auto& [key, value] : entries) EXPECT_EQ(cloud->stringForKey(key, std::nullopt), value) << key;
}

}  // namespace
}  // namespace carom
