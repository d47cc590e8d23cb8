/*
 * Stands in for the time source, the player state and the process time zone in clock tests. Each
 * fake installs itself when built, so a test declares it before the objects that will look it up,
 * then changes its public fields to move time or to preset and read stored values. The optional
 * callbacks run after the fake has recorded the call.
 */
#pragma once

#include <cstdlib>
#include <ctime>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foundation/clock/CalendarDates.h"
#include "foundation/clock/PlayerStateStore.h"
#include "foundation/clock/TrustedTimeSource.h"

namespace carom {

// Trusted time the test sets by hand; installed while it lives.
class FakeTrustedTime : public TrustedTimeSource {
 public:
  SlotHandle slot{install(*this)};

  DateTime UtcTime() override { return utc; }
  bool IsReady() override { return ready; }
  void ReturnFromBackground() override {
    ++returns;
    if (onReturn) onReturn();
  }
  HandlerId addManipulatedHandler(std::function<void()> handler) override {
    // An id is the position counted from one, so the first handler gets 1 and zero never names a
    // handler.
    manipulated.push_back(std::move(handler));
    return manipulated.size();
  }
  void removeManipulatedHandler(HandlerId id) override {
    // The entry is emptied, not erased, so the ids of later handlers stay valid. Unknown ids are
    // ignored, and a test has to check an entry before calling it.
    if (id >= 1 && id <= manipulated.size()) manipulated[id - 1] = nullptr;
  }

  DateTime utc = CalendarDates::parseExact("2024-03-05 17:00:00", "yyyy-MM-dd HH:mm:ss").value();
  bool ready = true;
  int returns = 0;
  std::function<void()> onReturn;
  std::vector<std::function<void()>> manipulated;
};

// A game-state store in memory that counts its saves; installed while it lives.
class FakeStateStore : public PlayerStateStore {
 public:
  SlotHandle slot{install(*this)};

  DateTime playerDateTimeForKey(std::string_view key, DateTime defaultValue) override {
    const auto found = dates.find(std::string(key));
    return found == dates.end() ? defaultValue : found->second;
  }
  void setPlayerDateTimeForKey(std::string_view key, DateTime date) override { dates[std::string(key)] = date; }
  std::string playerStringForKey(std::string_view key, std::string_view defaultValue) override {
    const auto found = texts.find(std::string(key));
    return found == texts.end() ? std::string(defaultValue) : found->second;
  }
  void setPlayerStringForKey(std::string_view key, std::string_view value) override {
    texts[std::string(key)] = std::string(value);
  }
  int playerIntForKey(std::string_view key, int defaultValue) override {
    const auto found = texts.find(std::string(key));
    // A stored text has to begin with a number, since std::stoi throws otherwise. The default
    // covers a missing key only.
    return found == texts.end() ? defaultValue : std::stoi(found->second);
  }
  void setPlayerIntForKey(std::string_view key, int value) override { texts[std::string(key)] = std::to_string(value); }
  float playerFloatForKey(std::string_view key, float defaultValue) override {
    const auto found = texts.find(std::string(key));
    return found == texts.end() ? defaultValue : std::stof(found->second);
  }
  void setPlayerFloatForKey(std::string_view key, float value) override {
    // std::to_string writes six decimals, so 1.5 is kept as "1.500000" and finer digits are lost.
    texts[std::string(key)] = std::to_string(value);
  }
  void setPlayerBoolForKey(std::string_view key, bool value) override {
    // Flags are kept as words, which the number getters cannot read back.
    texts[std::string(key)] = value ? "yes" : "no";
  }
  void saveState(bool saveCloud) override {
    saves.push_back(saveCloud);
    if (onSave) onSave();
  }

  // Dates live apart from the other values, so one key may hold a date here and a text below
  // without a clash.
  std::map<std::string, DateTime> dates;
  std::map<std::string, std::string> texts;
  std::vector<bool> saves;
  std::function<void()> onSave;
};

// Pins the process time zone for calendar tests; restores the old one afterwards.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) {
    // Copied at once, because the pointer from getenv may not survive the setenv that follows.
    if (const char* old = std::getenv("TZ")) previous = old;
    setenv("TZ", zone, 1);
    // Makes the C library take up the new TZ value. The change reaches the whole process, so no
    // other thread should be working with local time meanwhile.
    tzset();
  }
  ~ScopedTimeZone() {
    if (previous) {
      setenv("TZ", previous->c_str(), 1);
    } else {
      // A variable that was not set before is removed, as an empty TZ would mean something else
      // than none.
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::optional<std::string> previous;
};

// The text has to match this pattern, because the parsed value is taken without a check.
inline DateTime utcDate(const char* text) { return CalendarDates::parseExact(text, "yyyy-MM-dd HH:mm:ss").value(); }

}  // namespace carom
