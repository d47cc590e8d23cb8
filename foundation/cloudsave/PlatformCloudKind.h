#pragma once

namespace carom {

// Which platform cloud store backs the platform cloud-save provider on this run. The key-value
// cloud store of the Apple builds has no counterpart here.
enum class PlatformCloudKind {
  None,        // no platform cloud: the provider reports an empty store at once
  Editor,      // the "fakeICloudSave" file standing in for the remote store
  GooglePlay,  // one saved game of the platform game services
};

}  // namespace carom
