// What the debug window shows of the suspended script, computed from the
// interpreter state alone: the line label, the program memo, the run-control
// list and the variable grid. The Qt window and the console form both read it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/yurabase.h"

namespace yura {

// The grid's settings: the level box (empty lists every level) and
// "GUIオブジェクトも表示".
struct TGridFilter {
  std::string Level{"0"};
  bool Objects = false;
};

struct TGridRow {
  std::string Name, Value, Type, Level;
};

class TDebugView {
 public:
  // A value longer than this is shown cut, ended with "…": a grid cell and a
  // console row, and the memo a grid row opens.
  static constexpr std::size_t kCellLimit = 1000;
  static constexpr std::size_t kMemoLimit = 1024 * 1024;

  explicit TDebugView(const TYuraBase& state) : state_(state) {}

  // The number after 現在の実行行: the memo line of the sentence just completed.
  std::int64_t LineNumber() const { return std::int64_t{state_.CurrentLine} - 1; }
  std::string LineLabel() const;
  // "0:" followed by the prepared main text: since every line marker stands
  // at the start of the next line, memo line k begins with "k:".
  std::string MemoText() const;
  // Memo line LineNumber() with its "k:" prefix; empty when there is none.
  std::string CurrentMemoLine() const;
  // The run-control frames from the outermost: "1:もし、ならば", ...
  std::vector<std::string> FrameItems() const;
  // The variables, dictionaries and (when asked) GUI objects in word-table
  // order, values cut at kCellLimit.
  std::vector<TGridRow> GridRows(const TGridFilter& filter) const;
  // The row of that name, when the grid lists it.
  std::optional<TGridRow> GridRow(std::string_view name, const TGridFilter& filter) const;
  // The value of a listed name as the grid shows it, cut at `limit`; nothing
  // when no such entry is listed.
  std::optional<std::string> ValueOf(std::string_view name, const TGridFilter& filter, std::size_t limit) const;

 private:
  bool Listed(const THashNode& entry, const TGridFilter& filter) const;
  TGridRow RowOf(const THashNode& entry) const;

  const TYuraBase& state_;
};

// Line k (from 0) of a text whose lines end in CR, LF or CR LF; nothing when
// the text has fewer lines.
std::optional<std::string_view> LineAt(std::string_view text, std::int64_t k);
// The value, or its first `limit` bytes (whole characters) and "…".
std::string CutForView(std::string_view value, std::size_t limit);
// CR, LF and TAB written as \r, \n and \t, so that a value stays on one line.
std::string EscapeControls(std::string_view value);
// Whether the grid's search finds this name: it begins with the trimmed
// search text.
bool SearchFinds(std::string_view name, std::string_view search);

}  // namespace yura
