/*
 * Keeps two maps from table name to loot, one of plain tables and one of chunk holders, and
 * answers draws and bag operations from them. The two configuration commands parse their arguments
 * and pass them to the add methods, which create a table on its first accepted entry. Queries look
 * the name up first and then delegate to the table found, turning a miss into a log line and a
 * neutral answer. Registration empties both maps, so it has to come before the configuration lines
 * that fill them.
 */
#include "engine/loot/LootDropTableController.h"

#include <fmt/format.h>

#include "engine/commands/Command.h"
#include "engine/commands/CommandDispatch.h"
#include "engine/logging/KDebug.h"

namespace carom {

namespace {

constexpr std::int32_t kMissingInteger = Command::kMissingInt;

void logMissing(std::string_view what, std::string_view tableName) { KDebug::Log(fmt::format("{}{}", what, tableName)); }

}  // namespace

// The single instance is built on the first call. The command handlers capture nothing and come
// back through here, so they hold no pointer of their own to the controller.
LootDropTableController& LootDropTableController::instance() {
  static LootDropTableController sharedInstance;
  return sharedInstance;
}

LootDropTableController::LootDropTableController() {
  // Reserves buckets for ten names to avoid early rehashing; it is not a limit.
  allTables_.reserve(10);
  chunkedTables_.reserve(10);
}

void LootDropTableController::registerConfigsMethods() {
  // Clearing drops only the registry's references: a table that a caller still holds as a shared
  // pointer lives on but can no longer be reached by name.
  allTables_.clear();
  chunkedTables_.clear();
  auto& dispatch = CommandDispatch::dispatcher();
  dispatch.registerFunction("lootEntry", [](Command& line) {
    // The handler reads indexes 1 to 3, so the count has to reach 4 with index 0 included.
    if (line.argCount() < 4) {
      line.setError("syntax error. lootEntry <tableName> <lootKey> <chancePoints>");
      return;
    }
    instance().addLootEntry(line[1], line[2], line.intForArg(3));
  });
  dispatch.registerFunction("chunkedLootEntry", [](Command& line) {
    // The chunk at index 2 moves the key to 3 and the points to 4, hence one argument more than
    // for a plain entry.
    if (line.argCount() < 5) {
      line.setError("syntax error. chunkedLootEntry <tableName> <chunk> <lootKey> <chancePoints>");
      return;
    }
    instance().addChunkedLootEntry(line[1], line.intForArg(2), line[3], line.intForArg(4));
  });
}

void LootDropTableController::addLootEntry(std::optional<std::string_view> tableName,
                                           std::optional<std::string_view> lootKey, std::int32_t points) {
  // Each problem is logged before the shared return, so a line lacking both name and key reports
  // both at once.
  if (!tableName) KDebug::LogError("the tableName is NULL");
  if (!lootKey) KDebug::LogError("the lootKey is NULL");
  if (points == kMissingInteger) KDebug::LogError("the points are in error");
  if (!tableName || !lootKey) return;
  // Tested before the map is touched, so a refused entry never creates a table: a name whose lines
  // all carry 0 points stays unknown and drops "none".
  if (points <= 0) {
    KDebug::LogPurple(fmt::format("Low Loot Entry: {} : {} : {}", *tableName, *lootKey, points));
    return;
  }
  // Indexing inserts a null pointer for a new name, which the next line must fill before use. The
  // stored key is lower case, while lookups pass the caller's spelling and rely on the map's own
  // hash and comparison.
  auto& table = allTables_[AsciiCase::toLower(*tableName)];
  if (!table) table = std::make_shared<LootDropTable>();
  table->addEntry(std::string(*lootKey), points);
}

void LootDropTableController::addChunkedLootEntry(std::optional<std::string_view> tableName, std::int32_t chunkValue,
                                                  std::optional<std::string_view> lootKey, std::int32_t weight) {
  if (!tableName) KDebug::LogError("the tableName is NULL");
  if (chunkValue == kMissingInteger) KDebug::LogError("the chunkValue is in error");
  if (!lootKey) KDebug::LogError("the lootKey is NULL");
  if (weight == kMissingInteger) KDebug::LogError("the points is in error");
  if (!tableName || !lootKey) return;
  if (weight <= 0) {
    KDebug::LogPurple(fmt::format("Low Loot Entry: {} : {} : {} : {}", *tableName, *lootKey, chunkValue, weight));
    return;
  }
  // Lines with the same name but different chunks share one holder, which splits them by
  // `chunkValue`.
  auto& holder = chunkedTables_[AsciiCase::toLower(*tableName)];
  if (!holder) holder = std::make_shared<LootDropTableChunkHolder>();
  holder->addEntry(std::string(*lootKey), weight, chunkValue);
}

// Stays silent on a miss, leaving each caller to log its own message. The shared pointer keeps the
// table usable even if it is cleared from the registry meanwhile.
std::shared_ptr<LootDropTable> LootDropTableController::tableWithName(std::string_view tableName) const {
  const auto found = allTables_.find(tableName);
  return found == allTables_.end() ? nullptr : found->second;
}

// Affects plain tables only; a chunked table of the same name remains, and an unknown name does
// nothing.
void LootDropTableController::clearLootTable(std::string_view tableName) {
  const auto found = allTables_.find(tableName);
  if (found != allTables_.end()) allTables_.erase(found);
}

std::string LootDropTableController::dropLoot(std::string_view tableName) {
  const auto table = tableWithName(tableName);
  if (!table) {
    logMissing("syntax error. no table entries for table: ", tableName);
    return "none";
  }
  return table->dropLoot(true);
}

std::string LootDropTableController::dropLootFromBag(std::string_view tableName) {
  const auto table = bagTable(tableName);
  return table ? table->dropLootFromBag() : "none";
}

void LootDropTableController::removeEntriesFromLootBag(std::string_view tableName,
                                                       const std::vector<std::string>& keys) {
  if (const auto table = bagTable(tableName)) table->removeEntriesFromBag(keys);
}

bool LootDropTableController::lootBagIsEmpty(std::string_view tableName) {
  const auto table = bagTable(tableName);
  // An unknown table counts as empty, so a loop that draws until the bag is empty ends instead of
  // collecting "none" forever.
  return table ? table->bagIsEmpty() : true;
}

void LootDropTableController::resetBag(std::string_view tableName) {
  const auto table = tableWithName(tableName);
  if (!table) {
    logMissing("syntax error. no table entries for bag: ", tableName);
    return;
  }
  table->resetBag();
}

std::optional<std::vector<std::string>> LootDropTableController::allLootInTable(std::string_view tableName) {
  const auto table = tableWithName(tableName);
  if (!table) {
    logMissing("syntax error. no table entries for table: ", tableName);
    return std::nullopt;
  }
  return table->allEntries();
}

// An unknown name gives nullopt, whereas a known table hands back whatever list its bag reports,
// even an empty one.
std::optional<std::vector<std::string>> LootDropTableController::remainingLootInBag(std::string_view tableName) {
  const auto table = tableWithName(tableName);
  if (!table) {
    logMissing("syntax error. no table entries for table: ", tableName);
    return std::nullopt;
  }
  return table->remainingBagEntries();
}

// Logs separately for an unknown name and for a holder without chunks, and returns null for both.
// With chunks 10 and 20, the value 15 gets the table of chunk 20.
std::shared_ptr<LootDropTable> LootDropTableController::chunkedTableWithNameAndValue(std::string_view tableName,
                                                                                     std::int32_t chunkValue) {
  const auto found = chunkedTables_.find(tableName);
  if (found == chunkedTables_.end()) {
    logMissing("syntax error. no table entries for chunked table: ", tableName);
    return nullptr;
  }
  auto table = found->second->tableForValue(chunkValue);
  if (!table) KDebug::Log(fmt::format("syntax error. chunked table: {} has no entries.", tableName));
  return table;
}

std::string LootDropTableController::dropChunkedLoot(std::string_view tableName, std::int32_t chunkValue) {
  const auto table = chunkedTableOrLog(tableName, chunkValue);
  return table ? table->dropLoot(true) : "none";
}

std::string LootDropTableController::dropChunkedLootFromBag(std::string_view tableName, std::int32_t chunkValue) {
  const auto table = chunkedTableOrLog(tableName, chunkValue);
  return table ? table->dropLootFromBag() : "none";
}

// The bag belongs to the chunk, not to the value passed: with chunks 10 and 20, a reset at 12 also
// resets the bag that 18 draws from.
void LootDropTableController::resetChunkedBag(std::string_view tableName, std::int32_t chunkValue) {
  if (const auto table = chunkedTableWithNameAndValue(tableName, chunkValue)) table->resetBag();
}

std::optional<std::vector<std::string>> LootDropTableController::allLootInChunkedTable(std::string_view tableName,
                                                                                       std::int32_t chunkValue) {
  // The lookup has already logged any failure, so a miss only needs to become nullopt.
  const auto table = chunkedTableWithNameAndValue(tableName, chunkValue);
  if (!table) return std::nullopt;
  return table->allEntries();
}

std::shared_ptr<LootDropTable> LootDropTableController::bagTable(std::string_view tableName) {
  auto table = tableWithName(tableName);
  if (!table) logMissing("syntax error. no table entries for loot bag: ", tableName);
  return table;
}

// Used by the two chunked draws; on a miss it adds a line after the one the lookup has logged.
std::shared_ptr<LootDropTable> LootDropTableController::chunkedTableOrLog(std::string_view tableName,
                                                                          std::int32_t chunkValue) {
  auto table = chunkedTableWithNameAndValue(tableName, chunkValue);
  if (!table) logMissing("There is no chunked table for ", tableName);
  return table;
}

}  // namespace carom
