#pragma once

namespace carom {

// How a download's body is read: plain bytes and text, an image, or a packed content bundle.
enum class DownloadType { Standard = 0, Texture = 1, AssetBundle = 2 };

}  // namespace carom
