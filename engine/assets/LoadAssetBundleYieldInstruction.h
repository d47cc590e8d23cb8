#pragma once

#include <memory>
#include <string>

#include "engine/assets/ContentBundle.h"
#include "engine/assets/WebBundleFetch.h"

namespace carom {

// An asynchronous bundle load to wait on (a routine's waitFor): from the kept bundles at once,
// else from the content folder on the next poll, or downloaded in web mode. Main thread only.
class LoadAssetBundleYieldInstruction {
 public:
  LoadAssetBundleYieldInstruction(std::string name, bool throwErrorOnFail);

  // True while the load runs; each call moves it along.
  bool keepWaiting();
  bool isDone() { return !keepWaiting(); }

  std::shared_ptr<ContentBundle> assetBundle;
  bool throwErrorOnFail;
  std::string path;

 private:
  void finishWith(std::shared_ptr<ContentBundle> bundle);

  std::string name_;
  std::unique_ptr<WebBundleFetch> webRequest_;
  bool fileRequest_ = false;
  bool done_ = false;
};

}  // namespace carom
