/*
 * Builds the record of one file and converts its text fields to Base64 and back in place. The
 * record keeps no mark of which form it is in, so the caller has to pair the two calls: encoding
 * twice needs decoding twice.
 */
#include "engine/storage/SaveFileDump.h"

#include <ctime>
#include <utility>

#include "engine/storage/Base64.h"

namespace carom {
namespace {

std::string usDateText(SaveFileDump::Clock::time_point when) {
  // The minimum time point stands for a write time that could not be read, as `dumpFile` passes
  // it.
  if (when == SaveFileDump::Clock::time_point::min()) return {};
  const std::time_t seconds = SaveFileDump::Clock::to_time_t(when);
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[32];
  // The hour runs on a 12-hour clock, so 15:04:05 is written as "03:04:05" with the PM mark after
  // it.
  std::strftime(text, sizeof text, "%Y-%m-%d %I:%M:%S %p", &local);
  return text;
}

// A field that does not decode keeps its old text.
void decodeField(std::string& field) {
  if (auto decoded = Base64::decode(field)) field = std::move(*decoded);
}

}  // namespace

SaveFileDump::SaveFileDump(std::string filename, std::int64_t fileSize, std::string lastModifiedDate, std::string data,
                           std::string readError)
    : Filename(std::move(filename)),
      FileSize(fileSize),
      LastModifiedDate(std::move(lastModifiedDate)),
      Data(std::move(data)),
      ReadError(std::move(readError)) {}

SaveFileDump::SaveFileDump(std::string filename, std::int64_t fileSize, Clock::time_point lastModified,
                           std::string data, std::string readError)
    : SaveFileDump(std::move(filename), fileSize, usDateText(lastModified), std::move(data), std::move(readError)) {}

void SaveFileDump::Base64EncodeData() {
  Filename = Base64::encode(Filename);
  LastModifiedDate = Base64::encode(LastModifiedDate);
  Data = Base64::encode(Data);
  ReadError = Base64::encode(ReadError);
}

void SaveFileDump::Base64DecodeData() {
  decodeField(Filename);
  decodeField(LastModifiedDate);
  decodeField(Data);
  decodeField(ReadError);
}

}  // namespace carom
