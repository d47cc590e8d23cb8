#include <gtest/gtest.h>

#include "platform/core/CastTable.h"
#include "platform/core/Component.h"

namespace carom {
namespace {

struct Extra {
  virtual ~Extra() = default;
  int padding = 7;  // keeps the second base away from the object's start
};
struct Plain : Component {};
struct Mixed : Component, Extra {};
struct MixedChild : Mixed {};
struct OtherPlain : Component {};

template <class T, class From>
void expectSameAsDynamicCast(From* object) {
  T* expected = dynamic_cast<T*>(object);
  // Twice: the first answer is worked out, the second read from the table.
  EXPECT_EQ(fastCast<T>(object), expected);
  EXPECT_EQ(fastCast<T>(object), expected);
}

// Each concrete class gets its own answer, including a base that does not start the object.
TEST(CastTable, AnswersAsDynamicCastDoesForEveryClass) {
  Plain plain;
  Mixed mixed;
  MixedChild child;
  OtherPlain other;
  Component* components[] = {&plain, &mixed, &child, &other};
  for (Component* component : components) {
    expectSameAsDynamicCast<Extra>(component);
    expectSameAsDynamicCast<Mixed>(component);
    expectSameAsDynamicCast<Plain>(component);
    expectSameAsDynamicCast<const Extra>(static_cast<const Component*>(component));
  }
  EXPECT_NE(static_cast<void*>(fastCast<Extra>(static_cast<Component*>(&child))), static_cast<void*>(&child));
  EXPECT_EQ(fastCast<Extra>(static_cast<Component*>(nullptr)), nullptr);
}

}  // namespace
}  // namespace carom
