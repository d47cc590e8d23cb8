#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/random/KuldraRandom.h"

namespace carom {

// Operations on ordered lists. The random ones draw through KuldraRandom, so they follow its seed;
// the number of draws each makes is part of a seeded sequence. The empty value is T{}.
struct ListExtensions {
  // One draw, also for a one-element list.
  template <class T>
  static T PickRandom(const std::vector<T>& list) {
    if (list.empty()) return T{};
    return list[randomIndex(list.size())];
  }

  // count − 1 draws; fewer than two elements draw nothing.
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    for (std::size_t n = list.size(); n >= 2; --n) {
      const std::size_t k = randomIndex(n);
      if (k == n - 1) continue;
      T saved = std::move(list[k]);
      list[k] = std::move(list[n - 1]);
      list[n - 1] = std::move(saved);
    }
  }

  template <class T>
  static T PopRandom(std::vector<T>& list) {
    if (list.empty()) return T{};
    return Pop(list, randomIndex(list.size()));
  }
  template <class T>
  static T PopFirst(std::vector<T>& list) {
    return Pop(list, 0);
  }
  template <class T>
  static T PopLast(std::vector<T>& list) {
    if (list.empty()) return T{};
    T item = std::move(list.back());
    list.pop_back();
    return item;
  }
  template <class T>
  static T Pop(std::vector<T>& list, std::size_t index) {
    if (index >= list.size()) return T{};
    T item = std::move(list[index]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    return item;
  }

  // Asks the collection's own Contains when it has one (a ShuffleBag).
  template <class Collection, class T>
  static void AddIfUnique(Collection& collection, const T& item) {
    if constexpr (requires { collection.Contains(item); }) {
      if (!collection.Contains(item)) collection.Add(item);
    } else {
      if (std::find(collection.begin(), collection.end(), item) == collection.end()) collection.push_back(item);
    }
  }

  // Appends list[start, start + count), clipped to the list.
  template <class T>
  static void AddSubRange(std::vector<T>& target, const std::vector<T>& source, std::size_t start, std::size_t count) {
    const auto [from, to] = clip(source.size(), start, count);
    target.insert(target.end(), source.begin() + from, source.begin() + to);
  }
  template <class T>
  static std::vector<T> SubArray(const std::vector<T>& list, std::size_t start, std::size_t count) {
    std::vector<T> part;
    AddSubRange(part, list, start, count);
    return part;
  }
  template <class T>
  static T First(const std::vector<T>& list) {
    return list.empty() ? T{} : list.front();
  }
  template <class T>
  static T Last(const std::vector<T>& list) {
    return list.empty() ? T{} : list.back();
  }
  template <class T>
  static std::vector<T> Clone(const std::vector<T>& list) {
    return list;
  }
  // Out-of-range positions leave the list as it is.
  template <class T>
  static void SwitchPlaces(std::vector<T>& list, std::size_t a, std::size_t b) {
    if (a >= list.size() || b >= list.size()) return;
    std::swap(list[a], list[b]);
  }

 private:
  static std::size_t randomIndex(std::size_t count) {
    return static_cast<std::size_t>(KuldraRandom::Range(0, static_cast<std::int32_t>(count)));
  }
  static std::pair<std::ptrdiff_t, std::ptrdiff_t> clip(std::size_t size, std::size_t start, std::size_t count) {
    const std::size_t from = std::min(start, size);
    const std::size_t to = from + std::min(count, size - from);
    return {static_cast<std::ptrdiff_t>(from), static_cast<std::ptrdiff_t>(to)};
  }
};

}  // namespace carom
