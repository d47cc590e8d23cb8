#pragma once

namespace carom {

// The base of data copied out of a proxied asset ahead of time, so that it can be read without
// loading the asset (the map sections derive from it).
class AssetProxyDataHolder {
 public:
  virtual ~AssetProxyDataHolder() = default;

  bool DataHasBeenExtracted() const { return dataHasBeenExtracted_; }
  void setDataHasBeenExtracted(bool extracted) { dataHasBeenExtracted_ = extracted; }

  // Called after the holder was read from its stored form.
  virtual void OnAfterDeserialize() { dataHasBeenExtracted_ = true; }
  virtual void OnBeforeSerialize() {}

 private:
  bool dataHasBeenExtracted_ = false;
};

}  // namespace carom
