#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/random/KuldraRandom.h"

namespace carom {

// Hands out its items in random order, each once per pass, then starts the next pass from the
// arrangement the last one left. Draws go through KuldraRandom, so a seeded bag repeats exactly.
// Positions 0..cursor of `data` hold the items not yet handed out in this pass.
template <class T>
class ShuffleBag {
 public:
  ShuffleBag() = default;
  explicit ShuffleBag(std::size_t initialListSize) {
    data_.reserve(initialListSize);
    dataUnshuffled_.reserve(initialListSize);
  }
  explicit ShuffleBag(std::vector<T> initialListData)
      : data_(initialListData), dataUnshuffled_(std::move(initialListData)), cursor_(lastIndex()) {}
  ShuffleBag(std::initializer_list<T> items) : ShuffleBag(std::vector<T>(items)) {}

  // The next item of the pass; the empty value of T for an empty bag. The last item of a pass
  // comes out without a draw, so a one-item bag never draws.
  T Next() {
    // Removals can leave the cursor past the end.
    cursor_ = std::min(cursor_, lastIndex());
    if (cursor_ <= 0) {
      cursor_ = lastIndex();
      return data_.empty() ? T{} : data_[0];
    }
    // Exclusive of the cursor itself: a pass never starts with the item that began the last one.
    const std::int32_t index = KuldraRandom::Range(0, cursor_);
    std::swap(data_[static_cast<std::size_t>(index)], data_[static_cast<std::size_t>(cursor_)]);
    --cursor_;
    return data_[static_cast<std::size_t>(cursor_ + 1)];
  }

  // Back to the order of adding, with a full pass ahead.
  void resetBag() {
    data_ = dataUnshuffled_;
    cursor_ = lastIndex();
  }
  void resetBagCursor() { cursor_ = lastIndex(); }

  void Add(T item) {
    data_.push_back(item);
    dataUnshuffled_.push_back(std::move(item));
    cursor_ = lastIndex();
  }
  template <class Range>
  void AddRange(const Range& items) {
    for (const auto& item : items) {
      data_.push_back(item);
      dataUnshuffled_.push_back(item);
    }
    cursor_ = lastIndex();
  }
  void Insert(std::size_t index, T item) {
    data_.insert(data_.begin() + static_cast<std::ptrdiff_t>(std::min(index, data_.size())), item);
    dataUnshuffled_.push_back(std::move(item));
  }
  void RemoveAt(std::size_t index) {
    if (index >= data_.size()) return;
    const T item = data_[index];
    data_.erase(data_.begin() + static_cast<std::ptrdiff_t>(index));
    eraseFirst(dataUnshuffled_, item);
  }
  // True only when the item was in both lists.
  bool Remove(const T& item) {
    const bool inData = eraseFirst(data_, item);
    const bool inUnshuffled = eraseFirst(dataUnshuffled_, item);
    return inData && inUnshuffled;
  }
  void Clear() {
    data_.clear();
    dataUnshuffled_.clear();
  }

  // The list view acts on the current arrangement.
  std::size_t Count() const { return data_.size(); }
  bool Contains(const T& item) const { return std::find(data_.begin(), data_.end(), item) != data_.end(); }
  std::int32_t IndexOf(const T& item) const {
    const auto found = std::find(data_.begin(), data_.end(), item);
    return found == data_.end() ? -1 : static_cast<std::int32_t>(found - data_.begin());
  }
  // index < Count()
  T& operator[](std::size_t index) { return data_[index]; }
  const T& operator[](std::size_t index) const { return data_[index]; }
  auto begin() const { return data_.begin(); }
  auto end() const { return data_.end(); }
  std::int32_t cursor() const { return cursor_; }

  // ["1","2"]: every item quoted, numbers too.
  std::string ToString() const
    requires fmt::is_formattable<T>::value
  {
    std::string text = "[";
    for (std::size_t i = 0; i < data_.size(); ++i) {
      if (i > 0) text += ',';
      text += fmt::format("\"{}\"", data_[i]);
    }
    return text + "]";
  }

 private:
  std::int32_t lastIndex() const { return static_cast<std::int32_t>(data_.size()) - 1; }
  static bool eraseFirst(std::vector<T>& list, const T& item) {
    const auto found = std::find(list.begin(), list.end(), item);
    if (found == list.end()) return false;
    list.erase(found);
    return true;
  }

  std::vector<T> data_;
  std::vector<T> dataUnshuffled_;
  std::int32_t cursor_ = 0;
};

}  // namespace carom
