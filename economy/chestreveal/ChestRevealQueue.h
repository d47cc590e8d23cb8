#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "economy/rewards/ChestReveal.h"

namespace carom {

// The reveals waiting for the chest reveal panel. A reveal asked for while another shows waits its
// turn instead of being lost, and a list longer than one chest holds is shown on further pages of
// `pageSize` rewards; the giver's completion runs after its last page. Entries of 2 characters or
// fewer are dropped with a logged error. Main thread.
class ChestRevealQueue : public ChestReveal {
 public:
  struct Page {
    std::vector<std::string> rewards;
    std::string source;
    BoxType box = BoxType::standard;
    std::function<void()> completion;
  };
  using Opener = std::function<void(Page)>;

  ChestRevealQueue(std::size_t pageSize, Opener opener);

  void showChestOpen(const std::vector<std::string>& rewards, std::string_view source, BoxType box,
                     std::function<void()> completion) override;
  // The page on show has closed: the next one waiting, if any, opens.
  void pageDidClose();
  bool isShowing() const { return showing_; }
  std::size_t waitingPages() const { return pages_.size(); }

  // Removes, last first, the entries of 2 characters or fewer, logging each.
  static void removeInvalidRewards(std::vector<std::string>& rewards);

 private:
  void openNext();

  std::size_t pageSize_;
  Opener opener_;
  std::deque<Page> pages_;
  bool showing_ = false;
};

}  // namespace carom
