#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "levels/kinds/BlockTreasureType.h"
#include "levels/kinds/BlockType.h"
#include "levels/rows/IExportable.h"

namespace carom {

class BlockSetMeta;
class Command;

// A hand-placed row: seven cell texts for the columns -3 to 3. Line: "defineSpecificRow" / "_dsr",
// id, the seven cells ("none" for an empty one).
class SpecificRowMeta : public IExportable {
 public:
  static constexpr std::size_t kColumns = 7;

  explicit SpecificRowMeta(std::string id = {});
  explicit SpecificRowMeta(const Command& line);

  std::string exportConfig(std::optional<std::string_view> withName = std::nullopt) override;
  static std::shared_ptr<SpecificRowMeta> makeCopy(SpecificRowMeta& source, std::string_view withName);

  // Column -3 to 3; "none" outside.
  const std::string& blockAtPosition(std::int32_t position) const;
  bool rowIsEmpty() const;
  void mirror();
  // Above 0 shifts right (the rightmost cell wraps to the left), else left.
  void nudge(std::int32_t direction);
  // Editor: writes configForBlock into the column's cell and posts "EditorEvent".
  void updateItem(std::int32_t position, BlockType blockType, BlockType secondaryType, BlockTreasureType treasure,
                  float angle, float secondaryAngle, const BlockSetMeta* blockSet);
  // The cell text for an editor choice.
  static std::string configForBlock(BlockType blockType, BlockType secondaryType, BlockTreasureType treasure,
                                    float angle, float secondaryAngle, const BlockSetMeta* blockSet);

  std::string itemID;
  std::array<std::string, kColumns> rowItems;
};

}  // namespace carom
