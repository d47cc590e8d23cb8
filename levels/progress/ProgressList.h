#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace carom {

class ProgressStore;

// A state value stored as items joined with "," and read back in push order with a cursor, the
// encoding of the game-state lists. Items must not contain ",". Short-lived, main thread.
class ProgressList {
 public:
  // Bound to the key, loaded from the store.
  ProgressList(ProgressStore& store, std::string_view key);
  // Bound to the key, loaded from the given text (a cloud copy's value); never saved.
  ProgressList(std::string_view key, std::string_view text);

  int stateCount() const { return static_cast<int>(items_.size()); }
  void reset();

  // Each read advances the cursor, also past the end, where it gives the default.
  int nextInt(int defaultValue);
  std::optional<std::string> nextString(std::optional<std::string> defaultValue);
  // A stored count, bounded by the items left after it: a damaged or hostile copy cannot make its
  // reader loop or allocate beyond the text it carries.
  int nextCount();

  void pushState(int value) { items_.push_back(std::to_string(value)); }
  void pushState(std::string value) { items_.push_back(std::move(value)); }

  void save();

 private:
  void load(std::string_view text);

  ProgressStore* store_ = nullptr;
  std::string stateKey_;
  std::vector<std::string> items_;
  int readIndex_ = 0;
};

}  // namespace carom
