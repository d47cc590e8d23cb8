#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/assets/ContentBundle.h"
#include "engine/net/DownloadType.h"
#include "platform/net/DownloadedTexture.h"
#include "platform/net/HttpRequest.h"

namespace carom {

// What a successful download hands its completion: the finished exchange (status, bytes, text) and,
// by its kind, the decoded image or bundle.
struct FinishedDownload {
  DownloadType type = DownloadType::Standard;
  std::shared_ptr<HttpRequest> request;
  std::optional<DownloadedTexture> texture;
  std::shared_ptr<ContentBundle> assetBundle;

  const std::vector<std::uint8_t>& bytes() const { return request->bytes(); }
  std::string text() const { return request->text(); }
};

}  // namespace carom
