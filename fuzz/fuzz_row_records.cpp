// Feeds arbitrary bytes to the row registry as definition lines, then draws every row of every
// level set: each drawn row stays inside the board with its locks and keys balanced, and every
// record's export reads back to the same record.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/commands/Command.h"
#include "engine/logging/KDebug.h"
#include "engine/random/KuldraRandom.h"
#include "levels/rows/ProceduralBlockRowMeta.h"
#include "platform/log/Log.h"

namespace {

using namespace carom;

Command lineOf(const std::string& text) { return Command(text, true, true, false); }

void check(bool holds) {
  if (!holds) std::abort();
}

// Read back once, the record exports the same line again: nothing shifted or was lost.
template <class Record>
void checkReadsBack(Record& record) {
  const std::string exported = record.exportConfig();
  Record reread(lineOf(exported));
  check(reread.exportConfig() == exported);
}

void checkDrawnRow(const std::vector<BlockMeta>& row) {
  check(row.size() <= 7);
  for (const BlockMeta& block : row) check(block.positionIndex >= -3 && block.positionIndex <= 3);
  const auto count = [&](BlockType type) {
    return std::count_if(row.begin(), row.end(), [type](const BlockMeta& m) { return m.blockType == type; });
  };
  const auto locks = count(BlockType::lockBlock);
  const auto keys = count(BlockType::keyBlock);
  check((locks == 0 && keys == 0) || (keys == 1 && locks >= 1));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (Log::setEchoToStderr(false), KDebug::SetLogLevel(KDebug::LogLevel::None), true);
  (void)quiet;
  KuldraRandom::seedUnseeded(size);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ProceduralBlockRowMeta registry;
  registry.bootstrap(text);

  for (const std::string& setID : registry.allRowSets()) {
    const std::int32_t rows = std::min(registry.totalRowsForLevel(setID), 40);
    for (std::int32_t index = 0; index <= rows; ++index) {
      const auto row = registry.levelRowFor(setID, index);
      if (!row) continue;
      checkDrawnRow(registry.blocksWithRow(*row, index % 2 == 0, index % 3 == 0));
      checkReadsBack(*row);
    }
  }
  for (const auto& counts : registry.blockCountMap) checkReadsBack(*counts);
  for (const auto& positions : registry.blockPositionMap) checkReadsBack(*positions);
  for (const auto& set : registry.blockSetMap) checkReadsBack(*set);
  for (const auto& specific : registry.specificRowMap) checkReadsBack(*specific);
  return 0;
}
