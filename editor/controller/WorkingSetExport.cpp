/*
 * Turns the editor's working rows and tables into configuration text under a new set name. Rows
 * are collected first, because the ids they require decide which slot tables are written; tables
 * that export alike are merged into the first of them. Renames are not made on the objects. They
 * gather in one ordered patch list that is run over the joined text, so an id changes alike where
 * it is defined and where it is named.
 */
#include "editor/controller/WorkingSetExport.h"

#include <algorithm>

#include "editor/controller/LevelEditorController.h"
#include "editor/controller/WorkingIds.h"
#include "engine/text/AsciiCase.h"

namespace carom {
namespace {

template <class T>
bool functionallyIdentical(T& a, T& b) {
  // Both are exported under the same id, so differing ids can't make equal tables look different;
  // letter case is ignored too.
  return AsciiCase::equal(a.exportConfig("functionalTest"), b.exportConfig("functionalTest"));
}

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
  // An empty search text would match at every position and the loop would never end.
  if (from.empty()) return;
  // Resumes past the inserted text, so a replacement that contains its own search text isn't
  // matched again.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

}  // namespace

bool WorkingSetExport::isRequired(const std::string& id) const {
  return std::find(requiredSetIDs_.begin(), requiredSetIDs_.end(), id) != requiredSetIDs_.end();
}

template <class T>
std::vector<std::shared_ptr<T>> WorkingSetExport::compressedList(const std::vector<std::shared_ptr<T>>& items,
                                                                 bool onlyRequired) {
  std::vector<std::shared_ptr<T>> kept;
  for (const auto& item : items) {
    if (!item || (onlyRequired && !isRequired(item->itemID))) continue;
    const auto same =
        std::find_if(kept.begin(), kept.end(), [&](const auto& k) { return functionallyIdentical(*k, *item); });
    if (same != kept.end()) {
      // The dropped table's id is pointed at the kept one: if slots 0 and 3 match, the pair is
      // w_ct03 to w_ct00.
      compressionPatch_.emplace_back(item->itemID, (*same)->itemID);
    } else {
      kept.push_back(item);
    }
  }
  return kept;
}

template <class T>
std::string WorkingSetExport::writeItems(const std::vector<std::shared_ptr<T>>& items, std::string_view withName,
                                         bool appendIndex) {
  std::string text;
  for (std::size_t k = 0; k < items.size(); ++k) {
    compressionPatch_.emplace_back(items[k]->itemID,
                                   appendIndex ? std::string(withName) + std::to_string(k) : std::string(withName));
    text += items[k]->exportConfig() + "\n";
  }
  return text;
}

std::string WorkingSetExport::applyPatch(std::string source) const {
  for (const auto& [from, to] : compressionPatch_) replaceAll(source, from, to);
  return source;
}

std::string WorkingSetExport::exportAs(std::string_view withName) {
  compressionPatch_.clear();
  requiredSetIDs_.clear();

  std::vector<std::shared_ptr<LevelRowMeta>> rows;
  std::int32_t rowIndex = 0;
  for (const auto& row : editor_.levelRowSets) {
    if (!row) continue;
    for (std::string& id : row->requiredIDs()) requiredSetIDs_.push_back(std::move(id));
    // The copy keeps the working id for the patch to find and takes the new number in the row's
    // place; slots 0, 2 and 5 become rows 0, 1 and 2.
    auto copy = LevelRowMeta::makeCopy(row, row->itemID);
    copy->rowIndex = rowIndex++;
    rows.push_back(std::move(copy));
  }
  const std::string rowText = writeItems(rows, withName, false);
  // Merging enters its pairs before writing enters the renames, an order the patch needs: w_ct03
  // becomes w_ct00, then w_ct00 becomes w_ct0. Reversed, w_ct00 would be left in the text.
  const std::string counts = writeItems(compressedList(editor_.proceduralRowCountSets, true), WorkingIds::kCount, true);
  const std::string positions =
      writeItems(compressedList(editor_.proceduralRowPositionSets, true), WorkingIds::kPositions, true);
  const std::string blocks =
      writeItems(compressedList(editor_.proceduralRowBlockSets, true), WorkingIds::kBlocks, true);
  const std::string secondary =
      writeItems(compressedList(editor_.proceduralRowSecondarySets, true), WorkingIds::kSecondary, true);
  const std::string specific = writeItems(compressedList(editor_.specificRowSets, true), WorkingIds::kSpecific, true);
  const std::string cellSets =
      writeItems(compressedList(editor_.specificRowProceduralBlockSets, false), "w_spblks", true);

  std::string text = applyPatch(counts + positions + blocks + cellSets + secondary + specific + rowText);
  const std::string name(withName);
  // A second pass turns the working prefixes into the set's own: for a set named abc, w_ct0 ends
  // as abc_ct0.
  compressionPatch_ = {{"w_ct", name + "_ct"},   {"w_pos", name + "_ps"},     {"w_blks", name + "_bs"},
                       {"w_sec", name + "_sec"}, {"w_spblks", name + "_sbs"}, {"w_loot", name + "_lt"},
                       {"w_spcf", name + "_sr"}};
  return applyPatch(std::move(text));
}

}  // namespace carom
