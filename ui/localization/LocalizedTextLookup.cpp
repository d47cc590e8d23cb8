/*
 * Passes keys to an installable source and fills numbered markers in the template that comes back.
 * With "<1> of <2>" and the texts "3" and "5" the result is "3 of 5". Without a source the key
 * itself serves as the template.
 */
#include "ui/localization/LocalizedTextLookup.h"

#include <utility>

namespace carom {
namespace {

LocalizedTextLookup::Source& source() {
  static LocalizedTextLookup::Source instance;
  return instance;
}

void replaceAll(std::string& text, std::string_view marker, std::string_view value) {
  // The search resumes behind the inserted value, so a value that contains the marker is not
  // replaced again and the loop ends.
  for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + value.size())) {
    text.replace(at, marker.size(), value);
  }
}

}  // namespace

std::string LocalizedTextLookup::stringForKey(std::string_view key) {
  const Source& lookup = source();
  return lookup ? lookup(key) : std::string(key);
}

void LocalizedTextLookup::setSource(Source newSource) { source() = std::move(newSource); }

std::string LocalizedTextLookup::format(std::string_view key, std::string_view first) {
  std::string text = stringForKey(key);
  replaceAll(text, "<1>", first);
  return text;
}

std::string LocalizedTextLookup::format(std::string_view key, std::string_view first, std::string_view second) {
  std::string text = format(key, first);
  replaceAll(text, "<2>", second);
  return text;
}

}  // namespace carom
