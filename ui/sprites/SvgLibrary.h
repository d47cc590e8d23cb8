#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/AssetProxy.h"
#include "engine/boot/SingletonComponent.h"
#include "engine/text/AsciiCase.h"
#include "ui/sprites/SvgAssets.h"

namespace carom {

class Image;

// The game's named vector graphics: one list loaded at boot, plus social and selfie pictures
// loaded when first asked for. Names ignore case. Main thread only.
class SvgLibrary : public SingletonComponent<SvgLibrary> {
 public:
  using Callback = std::function<void(SvgGraphic)>;
  static constexpr float kRetrySeconds = 0.5f;

  // Where the graphics come from; the shipped one reads content bundles.
  class Loader {
   public:
    virtual ~Loader() = default;
    virtual void loadList(const AssetProxy& list, std::function<void(std::shared_ptr<AssetProxyListSvgs>)> done) = 0;
    virtual void loadGraphic(const AssetProxy& graphic, std::function<void(SvgGraphic)> done) = 0;
  };

  AssetProxy svgs;
  std::vector<AssetProxy> socialSvgs;

  SvgLibrary();
  ~SvgLibrary() override;

  static SvgGraphic svgWithName(std::string_view name);
  static void socialSvgWithName(std::string_view name, Callback callback);
  // Clears the picture at once and shows the graphic when it arrives.
  static void setSelfieImage(Image* image, std::string_view name);

  // Starts loading the list; a missing list is tried again every half second of game time.
  void bootstrap();
  void setLoader(std::unique_ptr<Loader> loader);
  std::size_t size() const { return assetMap_.size(); }

 private:
  void listArrived(const std::shared_ptr<AssetProxyListSvgs>& list);
  void socialArrived(const std::string& name, const SvgGraphic& graphic, const Callback& callback);

  std::unique_ptr<Loader> loader_;
  std::unordered_map<std::string, SvgGraphic, AsciiCaseHash, AsciiCaseEqual> assetMap_;
};

}  // namespace carom
