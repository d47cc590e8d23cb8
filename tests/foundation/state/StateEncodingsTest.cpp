/*
 * Pins the text formats in which lists, hashes and flag words are kept under a player key. The
 * tests either plant raw text through GameStateController and read it through an encoding class,
 * or build a value with the class and compare the stored string. Lists and hashes hold their edits
 * until save, while a flag word bound to a key is stored as soon as it changes. Because the
 * expected strings are literal, a change to separators, number text or date text fails here even
 * if the new format still round-trips.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "foundation/state/GameStateController.h"
#include "foundation/state/GameStateFlags.h"
#include "foundation/state/GameStateHash.h"
#include "foundation/state/GameStateList.h"
#include "tests/foundation/support/BootedStateStore.h"

namespace carom {
namespace {

// Each test gets its own booted store; the fatal assertion in SetUp keeps the test body from
// running when the boot did not complete.
class StateEncodingsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(state.boot()); }
  // The default differs from an empty string, so a missing key can be told from one stored as "".
  static std::string stored(const char* key) { return GameStateController::playerStringForKey(key, "<absent>"); }

  BootedStateStore state;
};

TEST_F(StateEncodingsTest, ListSplitsAtEveryCommaAndKeepsEmptyItems) {
  struct Case {
    const char* text;
    std::vector<std::string> items;
  };
  // Text with n commas gives n + 1 items, so "a,,b" gives three and "x," gives two. Empty text is
  // the exception and gives none.
  const Case cases[] = {{"", {}}, {",", {"", ""}}, {"a,,b", {"a", "", "b"}}, {"x,", {"x", ""}}, {"one", {"one"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    GameStateController::setPlayerStringForKey("l", c.text);
    GameStateList list("l");
    EXPECT_EQ(list.items(), c.items);
    list.save(false);
    EXPECT_EQ(stored("l"), c.text);
  }
}

TEST_F(StateEncodingsTest, ListWritesFieldsInOrderAndReadsThemBackWithDefaultsForTheTail) {
  std::setlocale(LC_ALL, "de_DE.UTF-8");  // decimal commas, where installed, must not leak in
  GameStateList list("pto");
  list.reset();
  list.pushState(3);
  list.pushState("text");
  list.pushState(true);
  list.pushFloatState(1.5f);
  list.pushState(2.25);
  list.pushDateTimeState(StateDateText::make(2024, 1, 5, 13, 4, 5));
  // A nested list is written as its count and then its items, so {7, 8} becomes 2,7,8. The date
  // pushed after it proves that reading stops at the right field.
  list.pushListState(std::vector<int>{7, 8});
  list.pushDateTimeState(StateDateText::make(2024, 1, 5, 0, 30, 0));
  list.save(false);
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(stored("pto"), "3,text,True,1.5,2.25,2024-01-05 01:04:05 PM,2,7,8,2024-01-05 12:30:00 AM");

  const StateDateTime never = StateDateText::make(1999, 1, 1, 0, 0, 0);
  GameStateList read("pto");
  EXPECT_EQ(read.nextInt(0), 3);
  EXPECT_EQ(read.nextString(""), "text");
  EXPECT_TRUE(read.nextBool(false));
  EXPECT_EQ(read.nextFloat(0), 1.5f);
  EXPECT_EQ(read.nextDouble(0), 2.25);
  EXPECT_EQ(read.nextDate(never), StateDateText::make(2024, 1, 5, 13, 4, 5));
  EXPECT_EQ(read.nextIntList(), (std::vector<int>{7, 8}));
  EXPECT_EQ(read.nextDate(never), StateDateText::make(2024, 1, 5, 0, 30, 0));
  EXPECT_EQ(read.nextInt(7), 7);  // past the end: the caller's default
  EXPECT_EQ(read.nextString("d"), "d");
  EXPECT_EQ(read.nextDate(never), never);
}

TEST_F(StateEncodingsTest, ListReadsUnparsableItemsAsZeroAndLenientDates) {
  // A bad item is not treated like a missing one: "x" reads as 0 although the default is 5, and
  // "maybe" as false although it is true. Only a bad date returns the caller's default.
  GameStateController::setPlayerStringForKey("l", "x,x,maybe,2024/01/05 13:04:05,2024-01-05,later");
  GameStateList list("l");
  EXPECT_EQ(list.nextInt(5), 0);
  EXPECT_EQ(list.nextDouble(5), 0.0);
  EXPECT_FALSE(list.nextBool(true));
  const StateDateTime fallback = StateDateText::make(2001, 1, 1, 0, 0, 0);
  EXPECT_EQ(list.nextDate(fallback), StateDateText::make(2024, 1, 5, 13, 4, 5));
  EXPECT_EQ(list.nextDate(fallback), StateDateText::make(2024, 1, 5, 0, 0, 0));
  EXPECT_EQ(list.nextDate(fallback), fallback);
  EXPECT_TRUE(state.game.log().contains("[GameStateList] Could not parse time format: later"));

  GameStateList three("three");
  three.pushState(1);
  three.pushState(2);
  three.pushState(3);
  three.save(false);
  GameStateList again("three");
  std::vector<int> reads;
  for (int i = 0; i < 4; ++i) reads.push_back(again.nextInt(7));
  EXPECT_EQ(reads, (std::vector<int>{1, 2, 3, 7}));
}

TEST_F(StateEncodingsTest, StringListsDropEmptyItemsAndCountsAreBoundedByTheItemsLeft) {
  // The count covers raw items, empty ones included: 3 consumes "a", "" and "b", two strings come
  // back, and the next read starts at "after".
  GameStateList list("l", "3,a,,b,after");
  EXPECT_EQ(list.nextStringList(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(list.nextString(""), "after");

  GameStateList hostile("l", "2147483647,1,2");
  EXPECT_EQ(hostile.nextIntList(), (std::vector<int>{1, 2}));
  // A negative count reads as an empty list.
  GameStateList negative("l", "-4,1");
  EXPECT_TRUE(negative.nextStringList().empty());
  EXPECT_TRUE(negative.contains("1"));
}

TEST_F(StateEncodingsTest, ListWithASeparatorInAnItemKeepsTheStoredValue) {
  GameStateController::setPlayerStringForKey("l", "old");
  // Besides the comma, a tab and the sequence %$% also make an item unsavable. The whole save is
  // refused, so the previous text stays.
  for (const char* bad : {"a,b", "a\tb", "a%$%b"}) {
    SCOPED_TRACE(bad);
    GameStateList list("l");
    list.reset();
    list.pushState(bad);
    list.save(false);
    EXPECT_EQ(stored("l"), "old");
  }
  EXPECT_TRUE(state.game.log().contains("[GameStateList] Refused to save 'l'"));
}

TEST_F(StateEncodingsTest, ListSaveCanWriteTheDiskAtOnceAndRemoveItsKey) {
  state.notes.clear();
  GameStateList list("now");
  list.pushState(1);
  list.save(true);
  EXPECT_FALSE(state.store->store()->stateHasChanged());
  list.removeFromState();
  EXPECT_EQ(stored("now"), "<absent>");
}

TEST_F(StateEncodingsTest, HashKeepsPairsInInsertionOrderAndGivesDefaultsForBadValues) {
  // A trailing key without a value is dropped, leaving the single pair a=1.
  GameStateController::setPlayerStringForKey("h", "a,1,b");
  GameStateHash odd("h");
  EXPECT_EQ(odd.stateCount(), 1);
  EXPECT_EQ(odd.intForKey("a", 0), 1);

  GameStateController::setPlayerStringForKey("h", "z,1,a,2,z,3");
  GameStateHash hash("h");
  EXPECT_EQ(hash.intForKey("z", 0), 3);  // a later duplicate replaces the value in its place
  hash.setValueForKey("m", 1.5);
  hash.setValueForKey("t", true);
  hash.setValueForKey("n", "word");
  hash.save();
  EXPECT_EQ(stored("h"), "z,3,a,2,m,1.5,t,True,n,word");

  // Unlike a list, a hash returns the caller's default for text that does not parse: "word" read
  // as an int gives 4, not 0.
  EXPECT_EQ(hash.intForKey("n", 4), 4);
  EXPECT_EQ(hash.doubleForKey("n", 4.5), 4.5);
  EXPECT_EQ(hash.floatForKey("m", 0), 1.5f);
  EXPECT_TRUE(hash.boolForKey("t", false));
  EXPECT_EQ(hash.stringForKey("absent", "d"), "d");
  EXPECT_EQ(hash.stringForKey("Z", "case"), "case");

  hash.removeKey("a");
  // A bad key or value loses only its own pair; the save that follows still writes the others.
  hash.setValueForKey("bad,key", 1);
  hash.setValueForKey("k", "bad,value");
  hash.save();
  EXPECT_EQ(stored("h"), "z,3,m,1.5,t,True,n,word");
  EXPECT_TRUE(state.game.log().contains("[GameStateHash] Refused"));

  hash.reset();
  hash.save();
  EXPECT_EQ(stored("h"), "");
}

TEST_F(StateEncodingsTest, FlagsStoreTheWordWithFlag31AsTheSign) {
  GameStateFlags flags(std::string("fl"));
  flags.setFlag(31, true);
  flags.setFlag(2, true);
  // Bits 31 and 2 make 0x80000004, which is stored as the signed decimal -2147483644.
  EXPECT_EQ(stored("fl"), std::to_string(static_cast<int>(0x80000004u)));

  GameStateFlags read(std::string("fl"));
  EXPECT_TRUE(read[31]);
  EXPECT_TRUE(read.flagIsSet(2));
  // Indexes just outside 0 to 31 read as unset.
  EXPECT_FALSE(read[32]);
  EXPECT_FALSE(read[-1]);

  // The argument is the new word, not a flag index: 5 replaces everything, leaving bits 0 and 2
  // set.
  read.clear(5);
  EXPECT_EQ(stored("fl"), "5");
  read.removeFromState();
  EXPECT_EQ(stored("fl"), "<absent>");

  // 6 has bits 1 and 2 set, so adding bit 0 gives 7.
  GameStateFlags inner(6);  // a word inside another encoding is never stored by itself
  inner.setFlag(0, true);
  EXPECT_EQ(inner.intValue(), 7);
  EXPECT_EQ(GameStateFlags::upgradeMasks()[31], INT32_MIN);
}

}  // namespace
}  // namespace carom
