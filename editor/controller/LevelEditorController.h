#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/boot/SingletonComponent.h"
#include "levels/rows/BlockCountMeta.h"
#include "levels/rows/BlockPositionsMeta.h"
#include "levels/rows/BlockSetMeta.h"
#include "levels/rows/LevelRowMeta.h"
#include "levels/rows/SpecificRowMeta.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"

namespace carom {

class GameObject;
class LevelEditorBlockPlace;
class LevelEditorRowDetailButton;
class ProceduralLevelFactory;
class Transform;

// The level editor's controller: the working set (private copies of one level set's rows and
// their tables, one slot per display row, registered in the board factory under working ids), the
// list of sets with unsaved edits, the start panel by the last mode and the pool of preview cells.
// Main thread only.
class LevelEditorController : public SingletonComponent<LevelEditorController> {
 public:
  static constexpr const char* kLastModeKey = "LevelEditorLastMode";
  static constexpr const char* kEditMode = "edit";
  static constexpr const char* kEditPanel = "LevelEditPanel";
  static constexpr const char* kBuildPanel = "LevelBuildPanel";
  static constexpr const char* kBlockDetailsPanel = "LevelEditorBlockDetails";
  static constexpr const char* kTemplateLevelSet = "defaultLevelRow";
  static constexpr int kPoolSize = 100;

  Ref<ProceduralLevelFactory> factory;
  Ref<Transform> UIObjectPool;
  // The recipe a preview cell is made from.
  std::string previewBlockTemplate;
  Ref<Camera> snapshotCaptureCamera;
  bool rowDetailIsDragging = false;
  Ref<LevelEditorRowDetailButton> rowDetailDragSource;
  Ref<LevelEditorRowDetailButton> rowDetailDragDestination;
  std::vector<std::string> dirtySets;
  bool isEmbedded = false;
  std::deque<Ref<LevelEditorBlockPlace>> previewPool;

  // Slot i of each list belongs to display row i.
  std::vector<std::shared_ptr<LevelRowMeta>> levelRowSets;
  std::vector<std::shared_ptr<BlockCountMeta>> proceduralRowCountSets;
  std::vector<std::shared_ptr<BlockSetMeta>> proceduralRowBlockSets;
  std::vector<std::shared_ptr<BlockSetMeta>> proceduralRowSecondarySets;
  std::vector<std::shared_ptr<BlockPositionsMeta>> proceduralRowPositionSets;
  std::vector<std::shared_ptr<SpecificRowMeta>> specificRowSets;
  // The block sets hand-placed cells draw from; not slot-indexed.
  std::vector<std::shared_ptr<BlockSetMeta>> specificRowProceduralBlockSets;
  std::int32_t displayRowCount = 15;
  std::int32_t levelRowOffset = 0;

  static bool levelEditorControllerIsInScene() { return current() != nullptr; }
  // The editor's controller while one is in the scene; none, without a log line, otherwise.
  static LevelEditorController* current();
  Camera* snapCam() const { return snapshotCaptureCamera.get(); }

  void enableEditMode(bool enabled);
  void setEmbeddedMode();
  void unloadEditor();

  void markSetDirty(std::string_view levelSetID, bool dirty);
  bool isSetDirty(std::string_view levelSetID) const;
  static void setLastMode(std::string_view mode);
  static void showStartPanel();

  void preloadSets(std::int32_t count);
  void clearLoadedLevel() { preloadSets(displayRowCount); }
  void loadLevelSet(std::string_view levelName);
  void replaceRowMeta(const std::shared_ptr<LevelRowMeta>& theRow, std::int32_t index);
  std::shared_ptr<LevelRowMeta> addNewRow(std::int32_t index);
  void convertRowToSpecific(std::int32_t index);
  std::shared_ptr<LevelRowMeta> convertRowToProcedural(std::int32_t index) { return addNewRow(index); }
  void removeRow(std::int32_t index);

  std::shared_ptr<LevelRowMeta> rowAtIndex(std::int32_t index) const;
  std::shared_ptr<BlockCountMeta> countAtIndex(std::int32_t index) const;
  std::shared_ptr<BlockSetMeta> blocksAtIndex(std::int32_t index) const;
  std::shared_ptr<BlockPositionsMeta> positionsAtIndex(std::int32_t index) const;
  std::shared_ptr<BlockSetMeta> secondaryBlocksAtIndex(std::int32_t index) const;
  std::shared_ptr<SpecificRowMeta> specificAtIndex(std::int32_t index) const;
  std::shared_ptr<BlockSetMeta> createSecondaryBlockSetAtIndex(std::int32_t index);

  void addSpecificRowProceduralBlockSet(const std::shared_ptr<BlockSetMeta>& meta);
  void removeSpecificRowProceduralBlockSet(const std::shared_ptr<BlockSetMeta>& meta);
  void clearLevelSet(std::string_view levelSetID);

  void reverseSetIndexes();
  void nudgeUpDown(std::int32_t direction);
  void nudgeRightLeft(std::int32_t direction);
  void mirrorSpecificRows();

  static void showBlockDetailPanel(LevelEditorBlockPlace& theBlock);
  // An idle preview cell moved under the holder; a new one when the pool is empty.
  LevelEditorBlockPlace* nextPreviewBlock(Transform* holderParent);
  // Gives a cell back to the pool, hidden under the pool's parent.
  void returnPreviewBlock(LevelEditorBlockPlace& block);
  void preloadPool();

  // The working set written as the configuration text of the set withName.
  std::string workingExportConfigs(std::string_view withName);

 protected:
  void awake() override;

 private:
  LevelEditorBlockPlace* makePreviewBlock();
  template <class T>
  static std::shared_ptr<T> slot(const std::vector<std::shared_ptr<T>>& list, std::int32_t index);
  void registerSpecificRowBlockSets();
  static inline Ref<LevelEditorController> inScene_;
};

}  // namespace carom
