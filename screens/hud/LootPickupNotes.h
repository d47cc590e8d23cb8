#pragma once

#include <deque>
#include <string>

#include "engine/boot/SingletonComponent.h"
#include "levels/kinds/BlockTreasureType.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"

namespace carom {

class LootNote;

// The "+" notes that float up from collected treasure: a first-in-first-out pool of idle notes that
// only grows, cloned from the scene's first note when none is idle. No note shows once the level
// is complete. Main thread.
class LootPickupNotes : public SingletonComponent<LootPickupNotes> {
 public:
  Ref<LootNote> firstNote;

  // "+" and the text of "lootpickup_" plus the treasure's name.
  static void showNote(BlockTreasureType treasure, Vector3 worldPosition);
  static void showNote(const std::string& content, Vector3 worldPosition);
  static void returnNoteToPool(LootNote* theNote);
  std::size_t idleNotes() const { return notePool_.size(); }

 protected:
  void start() override;

 private:
  LootNote* nextNote();

  std::deque<Ref<LootNote>> notePool_;
};

}  // namespace carom
