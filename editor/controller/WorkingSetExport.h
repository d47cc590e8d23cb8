#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace carom {

class LevelEditorController;

// Writes the working set as the configuration text of one level set: the rows under the set's name
// and only the tables they use, identical tables merged, every working id renamed after the set.
class WorkingSetExport {
 public:
  explicit WorkingSetExport(LevelEditorController& editor) : editor_(editor) {}
  std::string exportAs(std::string_view withName);

 private:
  template <class T>
  std::vector<std::shared_ptr<T>> compressedList(const std::vector<std::shared_ptr<T>>& items, bool onlyRequired);
  template <class T>
  std::string writeItems(const std::vector<std::shared_ptr<T>>& items, std::string_view withName, bool appendIndex);
  bool isRequired(const std::string& id) const;
  std::string applyPatch(std::string source) const;

  LevelEditorController& editor_;
  // Applied in the order of entry.
  std::vector<std::pair<std::string, std::string>> compressionPatch_;
  std::vector<std::string> requiredSetIDs_;
};

}  // namespace carom
