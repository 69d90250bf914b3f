#include "core/errorlog.h"

namespace yura {
namespace {

constexpr std::string_view kDroppedBefore = "（これより前のエラー ";
constexpr std::string_view kDroppedAfter = " 件は省略しました）\r\n";

bool IsBlankText(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

}  // namespace

void TErrorLog::Append(std::string_view message) {
  std::string entry;
  entry.reserve(message.size() + 2);
  entry.append(message).append("\r\n");
  entries_.push_back(std::move(entry));
  if (entries_.size() > kKeptEntries) {
    entries_.pop_front();
    ++dropped_;
  }
}

void TErrorLog::Assign(std::string text) {
  Clear();
  entries_.push_back(std::move(text));
}

void TErrorLog::Clear() {
  entries_.clear();
  dropped_ = 0;
}

void TErrorLog::TruncateTo(std::size_t count) {
  while (!entries_.empty() && Count() > count) entries_.pop_back();
}

bool TErrorLog::Blank() const {
  for (const std::string& entry : entries_)
    if (!IsBlankText(entry)) return false;
  return dropped_ == 0;
}

std::string TErrorLog::Text() const {
  std::string text;
  if (dropped_ > 0) text.append(kDroppedBefore).append(std::to_string(dropped_)).append(kDroppedAfter);
  for (const std::string& entry : entries_) text += entry;
  return text;
}

}  // namespace yura
