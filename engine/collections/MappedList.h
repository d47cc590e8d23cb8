#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/text/AsciiCase.h"

namespace carom {

// Records in definition order with a case-insensitive key index, for the catalogues built from
// configuration lines. T is usually a shared pointer to the record; "none" is T{}.
template <class T>
class MappedList {
 public:
  explicit MappedList(std::size_t capacity = 0) {
    dataList_.reserve(capacity);
    dataMap_.reserve(capacity);
    keyOrder_.reserve(capacity);
  }

  // A redefinition replaces the old record and moves the key's record to the end of the list.
  void Add(T item, std::string_view key) {
    const auto found = dataMap_.find(key);
    if (found != dataMap_.end()) {
      const auto old = std::find(dataList_.begin(), dataList_.end(), found->second);
      if (old != dataList_.end()) dataList_.erase(old);
      found->second = item;
    } else {
      std::string lowered = AsciiCase::toLower(key);
      keyOrder_.push_back(lowered);
      dataMap_.emplace(std::move(lowered), item);
    }
    dataList_.push_back(std::move(item));
  }

  // index < Count()
  const T& operator[](std::size_t index) const { return dataList_[index]; }
  std::size_t Count() const { return dataList_.size(); }
  T lastItem() const { return dataList_.empty() ? T{} : dataList_.back(); }
  bool Contains(const T& item) const { return std::find(dataList_.begin(), dataList_.end(), item) != dataList_.end(); }
  auto begin() const { return dataList_.begin(); }
  auto end() const { return dataList_.end(); }

  // None for a missing key or none (a configuration field past the end of its line).
  T itemWithKey(std::optional<std::string_view> key) const {
    if (!key) return T{};
    const auto found = dataMap_.find(*key);
    return found == dataMap_.end() ? T{} : found->second;
  }
  bool containsKey(std::optional<std::string_view> key) const { return key && dataMap_.find(*key) != dataMap_.end(); }

  // Lower-cased, in the order the keys were first added.
  const std::vector<std::string>& keys() const { return keyOrder_; }
  std::vector<T> mappedValues() const {
    std::vector<T> values;
    values.reserve(keyOrder_.size());
    for (const auto& key : keyOrder_) values.push_back(dataMap_.find(key)->second);
    return values;
  }

  // Only the key goes: the record stays in the list.
  void remove(std::string_view key) {
    const auto found = dataMap_.find(key);
    if (found == dataMap_.end()) return;
    dataMap_.erase(found);
    keyOrder_.erase(std::find_if(keyOrder_.begin(), keyOrder_.end(),
                                 [key](const std::string& k) { return AsciiCase::equal(k, key); }));
  }

  void Clear() {
    dataList_.clear();
    dataMap_.clear();
    keyOrder_.clear();
  }

  // Stable, so equal records keep definition order on every platform. The index is untouched.
  void Sort() { std::stable_sort(dataList_.begin(), dataList_.end()); }
  template <class Less>
  void Sort(Less less) {
    std::stable_sort(dataList_.begin(), dataList_.end(), less);
  }

 private:
  std::vector<T> dataList_;
  std::unordered_map<std::string, T, AsciiCaseHash, AsciiCaseEqual> dataMap_;
  std::vector<std::string> keyOrder_;
};

}  // namespace carom
