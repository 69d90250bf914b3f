#include "debugger/debugview.h"

#include "debugger/messages.h"
#include "engine/numbers.h"
#include "source/sjis.h"
#include "source/textlines.h"

namespace yura {
namespace {

// Appends at most what a cut at `limit` can still show, and one byte more so
// that the cut knows the text went on.
void AppendBounded(std::string& out, std::string_view piece, std::size_t limit) {
  if (out.size() > limit) return;
  out.append(piece.substr(0, limit + 1 - out.size()));
}

// A dictionary as its entries, name=value, one a line.
std::string DictionaryText(const THash& table, std::size_t limit) {
  std::string out;
  for (const TNodeRef& node : table.AllNodes()) {
    if (out.size() > limit) break;
    if (!out.empty()) AppendBounded(out, kCrLf, limit);
    AppendBounded(out, node->Name, limit);
    AppendBounded(out, "=", limit);
    AppendBounded(out, node->ValueView(), limit);
  }
  return out;
}

std::string EntryValue(const THashNode& entry, std::size_t limit) {
  if (entry.Kind == nkDictionary) {
    if (!entry.Table) return {};
    return CutForView(DictionaryText(*entry.Table, limit), limit);
  }
  return CutForView(entry.ValueView(), limit);
}

}  // namespace

std::string TDebugView::LineLabel() const { return std::string(kDebugLineLabel) + std::to_string(LineNumber()); }

std::string TDebugView::MemoText() const {
  std::string memo = "0:";
  if (state_.SourceText) memo += *state_.SourceText;
  return memo;
}

std::string TDebugView::CurrentMemoLine() const {
  // Memo line 0 is "0:" and the text's first line; memo line k, the text's line k.
  const std::int64_t k = LineNumber();
  const std::string_view text = state_.SourceText ? std::string_view(*state_.SourceText) : std::string_view();
  const auto line = LineAt(text, k);
  if (!line) return {};
  return k == 0 ? "0:" + std::string(*line) : std::string(*line);
}

std::vector<std::string> TDebugView::FrameItems() const {
  std::vector<std::string> items;
  const std::size_t depth = state_.RunStack.Count();
  items.reserve(depth);
  TRunControl frame;
  for (std::size_t i = 0; i < depth; ++i) {
    state_.RunStack.GetAt(i, frame);
    const auto kind = static_cast<std::size_t>(frame.Kind);
    std::string item = std::to_string(i + 1) + ":";
    item += kind < kDebugFrameKinds.size() ? kDebugFrameKinds[kind] : kDebugFrameOther;
    items.push_back(std::move(item));
  }
  return items;
}

bool TDebugView::Listed(const THashNode& entry, const TGridFilter& filter) const {
  if (entry.Kind != nkVariable && entry.Kind != nkObject && entry.Kind != nkDictionary) return false;
  if (entry.Kind == nkObject && !filter.Objects) return false;
  // それ is always listed.
  if (!filter.Level.empty() && &entry != state_.SoreNode.get()) {
    const std::int64_t level = ParseInteger(filter.Level).value_or(-1);
    if (entry.Number < level) return false;
  }
  return true;
}

TGridRow TDebugView::RowOf(const THashNode& entry) const {
  return {entry.Name, EntryValue(entry, kCellLimit), entry.Description, std::to_string(entry.Number)};
}

std::vector<TGridRow> TDebugView::GridRows(const TGridFilter& filter) const {
  std::vector<TGridRow> rows;
  for (const TNodeRef& node : state_.Words.AllNodes())
    if (Listed(*node, filter)) rows.push_back(RowOf(*node));
  return rows;
}

std::optional<TGridRow> TDebugView::GridRow(std::string_view name, const TGridFilter& filter) const {
  const THashNode* entry = state_.Words.FindNode(name, false);
  if (entry == nullptr || !Listed(*entry, filter)) return std::nullopt;
  return RowOf(*entry);
}

std::optional<std::string> TDebugView::ValueOf(std::string_view name, const TGridFilter& filter,
                                                std::size_t limit) const {
  const THashNode* entry = state_.Words.FindNode(name, false);
  if (entry == nullptr || !Listed(*entry, filter)) return std::nullopt;
  return EntryValue(*entry, limit);
}

std::optional<std::string_view> LineAt(std::string_view text, std::int64_t k) {
  if (k < 0) return std::nullopt;
  std::size_t start = 0;
  for (std::int64_t line = 0; line < k; ++line) {
    const std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) return std::nullopt;
    start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
  }
  // A final line end starts no further line.
  if (start == text.size() && k > 0) return std::nullopt;
  const std::size_t end = text.find_first_of("\r\n", start);
  return text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

std::string CutForView(std::string_view value, std::size_t limit) {
  if (value.size() <= limit) return std::string(value);
  std::string cut(CutToBytes(value, limit));
  cut += kDebugCutMark;
  return cut;
}

std::string EscapeControls(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  // CR, LF and TAB are never the trail byte of a double-byte character.
  for (const char c : value) {
    switch (c) {
      case '\r':
        out += "\\r";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        out += c;
    }
  }
  return out;
}

bool SearchFinds(std::string_view name, std::string_view search) { return name.starts_with(Trim(search)); }

}  // namespace yura
