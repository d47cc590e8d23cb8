/*
 * Feeds byte strings to InputField through append and compares the text it keeps. One test settles
 * which byte sequences stay and which are dropped, the other how the character limit and removal
 * from the end treat multi-byte characters. Both need a live TestGame, and both destroy the
 * field's object at once when done with it.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/canvas/InputField.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "tests/support/TestGame.h"

namespace carom {
namespace {

TEST(InputField, TakesWhatTheSharedDecoderReadsAndDropsTheRest) {
  TestGame test;
  struct Case {
    std::string typed;
    std::string kept;
  };
  // Some literals are split in two because a hex escape takes in every hex digit after it: a "b"
  // written straight after \xAF would become part of the escape.
  const Case cases[] = {
      {"ab\xC3\xA9", "ab\xC3\xA9"},              // é
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},  // an emoji
      {"\xEF\xBF\xBD", "\xEF\xBF\xBD"},          // a typed replacement character
      {"a\xC0\xAF"
       "b",
       "ab"},  // overlong '/'
      {"a\xED\xA0\x80"
       "b",
       "ab"},  // a surrogate half
      {"a\xF4\x90\x80\x80"
       "b",
       "ab"},  // beyond U+10FFFF
      {"a\xF8\x88\x80\x80\x80"
       "b",
       "ab"},  // a five-byte lead
      {"a\xE2\x82"
       "b",
       "ab"},  // cut short
      {"a\n\x7F"
       "b",
       "ab"},  // control characters
  };
  for (const Case& c : cases) {
    InputField* field = GameObject::create("Field")->addComponent<InputField>();
    field->append(c.typed);
    EXPECT_EQ(field->text(), c.kept) << c.typed;
    destroyImmediate(field->gameObject());
  }
}

TEST(InputField, CountsTheLimitInCharactersAndRemovesWholeOnes) {
  TestGame test;
  InputField* field = GameObject::create("Field")->addComponent<InputField>();
  field->characterLimit = 2;
  // Two, three and one bytes make three characters. Counted in bytes, a limit of 2 would keep only
  // the first.
  field->append("\xC3\xA9\xE4\xBD\xA0z");
  EXPECT_EQ(field->text(), "\xC3\xA9\xE4\xBD\xA0");
  field->removeLastCharacter();
  EXPECT_EQ(field->text(), "\xC3\xA9");
  destroyImmediate(field->gameObject());
}

}  // namespace
}  // namespace carom
