#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/collections/ShuffleBag.h"
#include "engine/loot/LootDropTable.h"
#include "levels/kinds/BlockType.h"
#include "levels/rows/IExportable.h"

namespace carom {

class Command;

// A weighted set of block kinds. Line: "defineBlockSet" / "_dbsv1", id, optionally "%sb%" (draw
// through a shuffle bag, every listed kind once per pass whatever its weight), then pairs of a kind
// name and its weight.
class BlockSetMeta : public IExportable {
 public:
  static constexpr std::string_view kShuffleBagFlag = "%sb%";

  explicit BlockSetMeta(std::string id = {}) : itemID(std::move(id)) {}
  explicit BlockSetMeta(const Command& line);

  std::string exportConfig(std::optional<std::string_view> withName = std::nullopt) override;
  static std::shared_ptr<BlockSetMeta> makeCopy(BlockSetMeta& source, std::string_view withName);

  // A kind name; without blobs a "blobgreen" is drawn again, up to 4 draws, then "square".
  std::string newBlockType(bool blobsAllowed);
  std::string dropType();
  // For the kinds that hold another: up to 4 draws until one is an allowed inner kind, else
  // "square". For any other main kind one unchecked draw.
  std::string newSecondaryType(BlockType mainBlockType);

  void fillBag();
  void resetBag();
  void resetTypeTable() { typeTable.resetBag(); }
  // The kinds with a chance, in entry order.
  const std::vector<std::string>& allTypeStrings();
  std::int32_t weightForType(BlockType type) const;
  std::int32_t weightForType(std::string_view type) const { return typeTable.weightForEntry(type); }
  // Editor: sets one kind's weight and refills the bag when the set uses one.
  void updateItem(std::string_view key, std::int32_t points);

  std::string itemID;
  LootDropTable typeTable;
  std::optional<ShuffleBag<std::string>> bag;
  bool useShuffleBag = false;
};

}  // namespace carom
