// The error log: every script error of the run, shown by the error window and
// read by エラーメッセージ. A script that ignores errors in a loop would grow it
// without end, so only the latest entries are kept, under a line that counts
// the ones dropped.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace yura {

class TErrorLog {
 public:
  static constexpr std::size_t kKeptEntries = 1000;

  // One entry; its line end is added.
  void Append(std::string_view message);
  // The whole log becomes `text`, as it is.
  void Assign(std::string text);
  void Clear();

  // Entries appended since the log was cleared, dropped ones included; with
  // TruncateTo, a command takes back what it logged itself.
  std::size_t Count() const { return dropped_ + entries_.size(); }
  void TruncateTo(std::size_t count);

  // Nothing but blanks.
  bool Blank() const;
  std::string Text() const;

 private:
  std::deque<std::string> entries_;
  std::size_t dropped_ = 0;
};

}  // namespace yura
