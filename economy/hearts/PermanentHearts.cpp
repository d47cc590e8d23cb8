/*
 * Counts the permanent hearts owned by probing the catalogue for numbered items from 1 until one
 * is undefined.
 */
#include "economy/hearts/PermanentHearts.h"

#include <string>

#include "economy/catalogue/DurableItemCatalogue.h"

namespace carom {
namespace {

std::string heartItem(int number) { return PermanentHearts::kItemPrefix + std::to_string(number); }

}  // namespace

int PermanentHearts::extraHearts() {
  DurableItemCatalogue& catalogue = DurableItemCatalogue::current();
  int defined = 0;
  while (catalogue.itemIsDefined(heartItem(defined + 1))) ++defined;
  // Without a defined series the pack alone adds nothing. With three hearts defined it gives 3,
  // whichever are owned singly.
  if (defined == 0) return 0;
  if (catalogue.durableIsOwned(kPackItem)) return defined;
  int owned = 0;
  for (int number = 1; number <= defined; ++number) owned += catalogue.durableIsOwned(heartItem(number)) ? 1 : 0;
  return owned;
}

}  // namespace carom
