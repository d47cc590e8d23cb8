/*
 * Splits a comma-joined text into items, hands them out through a read cursor and joins them again
 * on save. Readers must ask for items in the order they were pushed, since the items carry no
 * names.
 */
#include "levels/progress/ProgressList.h"

#include <algorithm>

#include "engine/config/MathExtensions.h"
#include "levels/progress/ProgressStore.h"

namespace carom {

ProgressList::ProgressList(ProgressStore& store, std::string_view key) : store_(&store), stateKey_(key) {
  load(store.playerStringForKey(key).value_or(""));
}

ProgressList::ProgressList(std::string_view key, std::string_view text) : stateKey_(key) { load(text); }

void ProgressList::load(std::string_view text) {
  reset();
  // An empty text means no items; the loop below would make one empty item of it.
  if (text.empty()) return;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    items_.emplace_back(text.substr(start, comma - start));
    if (comma == std::string_view::npos) return;
    start = comma + 1;
  }
}

void ProgressList::reset() {
  items_.clear();
  readIndex_ = 0;
}

int ProgressList::nextInt(int defaultValue) {
  const int index = readIndex_++;
  // The default covers only a missing item; one that is present but not a number falls back to 0.
  if (index >= stateCount()) return defaultValue;
  return MathExtensions::parseInt(std::string_view(items_[index]), 0);
}

std::optional<std::string> ProgressList::nextString(std::optional<std::string> defaultValue) {
  const int index = readIndex_++;
  if (index >= stateCount()) return defaultValue;
  return items_[index];
}

int ProgressList::nextCount() {
  const int count = nextInt(0);
  // For the text "5,1,2" the count reads 5, but the cursor is then at 1 of 3 items, so 2 is
  // returned. Negative counts become 0.
  return std::clamp(count, 0, std::max(0, stateCount() - readIndex_));
}

void ProgressList::save() {
  if (store_ == nullptr) return;
  std::string joined;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (i > 0) joined += ',';
    joined += items_[i];
  }
  store_->setPlayerStringForKey(stateKey_, std::move(joined));
}

}  // namespace carom
