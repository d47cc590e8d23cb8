#pragma once

#include <functional>
#include <string>

#include "levels/kinds/BlockType.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class EditorDropdown;
class Text;

// A labelled dropdown of every block kind, by its lower-case name in value order.
class LevelEditorBlockTypeSelector : public Component {
 public:
  using Callback = std::function<void()>;

  Ref<EditorDropdown> selectorDropdown;
  Ref<Text> labelElement;
  bool hasBootstrapped = false;
  Callback dropdownCallback;
  bool ignoreCallback = false;

  void Configure(BlockType blockType, const std::string& label, Callback callback);
  void SetSelectedBlockType(BlockType blockType);
  BlockType CurrentValue() const;

 protected:
  void onEnable() override { bootstrap(); }

 private:
  void bootstrap();
  void selectionChanged();
};

}  // namespace carom
