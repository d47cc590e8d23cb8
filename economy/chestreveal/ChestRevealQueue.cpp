/*
 * Splits each requested reveal into pages and hands them to the opener one at a time, in request
 * order. The opener's side has to call pageDidClose after each page, or the next one doesn't open.
 */
#include "economy/chestreveal/ChestRevealQueue.h"

#include <algorithm>
#include <utility>

#include "engine/logging/KDebug.h"

namespace carom {

// A page size of 0 would keep start from advancing, and the paging loop would not end.
ChestRevealQueue::ChestRevealQueue(std::size_t pageSize, Opener opener)
    : pageSize_(std::max<std::size_t>(pageSize, 1)), opener_(std::move(opener)) {}

void ChestRevealQueue::removeInvalidRewards(std::vector<std::string>& rewards) {
  for (std::size_t i = rewards.size(); i-- > 0;) {
    if (rewards[i].size() > 2) continue;
    KDebug::LogError("INVALID REWARD FOUND: >" + rewards[i] +
                     "<, this has been ignored but someone should check why it is here");
    rewards.erase(rewards.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void ChestRevealQueue::showChestOpen(const std::vector<std::string>& rewards, std::string_view source, BoxType box,
                                     std::function<void()> completion) {
  std::vector<std::string> valid = rewards;
  removeInvalidRewards(valid);
  std::size_t start = 0;
  // The body runs once even for an empty list, so its completion still travels on a page. With 15
  // to a page, 32 rewards give pages of 15, 15 and 2.
  do {
    const std::size_t end = std::min(valid.size(), start + pageSize_);
    Page page{{valid.begin() + static_cast<std::ptrdiff_t>(start), valid.begin() + static_cast<std::ptrdiff_t>(end)},
              std::string(source), box, nullptr};
    start = end;
    if (start >= valid.size()) page.completion = std::move(completion);
    pages_.push_back(std::move(page));
  } while (start < valid.size());
  if (!showing_) openNext();
}

void ChestRevealQueue::pageDidClose() {
  showing_ = false;
  if (!pages_.empty()) openNext();
}

void ChestRevealQueue::openNext() {
  Page page = std::move(pages_.front());
  pages_.pop_front();
  // Set before the opener runs, because the opener may report the page closed from inside the
  // call; setting it afterwards would leave the queue marked as showing.
  showing_ = true;
  opener_(std::move(page));
}

}  // namespace carom
