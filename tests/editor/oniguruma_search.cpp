#include "oniguruma_search.h"

#include <oniguruma.h>

#include <memory>

namespace yura::editor {
namespace {

struct TRegexFree {
  void operator()(regex_t* regex) const { onig_free(regex); }
};
using TRegexPointer = std::unique_ptr<regex_t, TRegexFree>;

TRegexPointer Compile(const std::string& pattern, TSyntax syntax, std::string& error) {
  regex_t* regex = nullptr;
  OnigErrorInfo info{};
  const auto* start = reinterpret_cast<const OnigUChar*>(pattern.data());
  const int status =
      onig_new(&regex, start, start + pattern.size(), ONIG_OPTION_CAPTURE_GROUP, ONIG_ENCODING_UTF8,
               syntax == TSyntax::Ruby ? ONIG_SYNTAX_RUBY : ONIG_SYNTAX_ONIGURUMA, &info);
  if (status != ONIG_NORMAL) {
    OnigUChar message[ONIG_MAX_ERROR_MESSAGE_LEN];
    onig_error_code_to_str(message, status, &info);
    error = reinterpret_cast<const char*>(message);
    return nullptr;
  }
  return TRegexPointer(regex);
}

}  // namespace

void InitializeOniguruma() {
  OnigEncoding encodings[] = {ONIG_ENCODING_UTF8};
  onig_initialize(encodings, 1);
}

void EndOniguruma() { onig_end(); }

std::string CompileError(const std::string& pattern, TSyntax syntax) {
  std::string error;
  Compile(pattern, syntax, error);
  return error;
}

std::optional<std::string> FirstMatch(const std::string& pattern, const std::string& line) {
  std::string error;
  const TRegexPointer regex = Compile(pattern, TSyntax::Oniguruma, error);
  if (!regex) return std::nullopt;
  OnigRegion* region = onig_region_new();
  const auto* start = reinterpret_cast<const OnigUChar*>(line.data());
  const auto* end = start + line.size();
  std::optional<std::string> found;
  if (onig_search(regex.get(), start, end, start, end, region, ONIG_OPTION_NONE) >= 0)
    found = line.substr(region->beg[0], region->end[0] - region->beg[0]);
  onig_region_free(region, 1);
  return found;
}

}  // namespace yura::editor
