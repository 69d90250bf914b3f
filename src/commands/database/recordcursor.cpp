#include "commands/database/recordcursor.h"

#include "source/textlines.h"

namespace yura {

TRecordCursor::TRecordCursor(std::shared_ptr<TDbConnection> connection, std::unique_ptr<TDbRowSource> rows)
    : connection_(std::move(connection)), rows_(std::move(rows)) {
  if (rows_) fieldCount_ = rows_->FieldCount();
}

// The rows go before the connection they read from.
TRecordCursor::~TRecordCursor() { Close(); }

void TRecordCursor::Close() {
  rows_.reset();
  connection_.reset();
}

bool TRecordCursor::EnsureRows(std::size_t count) {
  while (rowCount_ < count) {
    if (!rows_) return false;
    const std::size_t before = cellEnds_.size();
    if (!rows_->FetchRow(cells_, cellEnds_)) {
      cellEnds_.resize(before);
      rows_.reset();  // every row is held now
      return false;
    }
    // A driver that hands out a short or long row still gives whole records.
    cellEnds_.resize(before + fieldCount_, cells_.size());
    ++rowCount_;
  }
  return true;
}

void TRecordCursor::FetchAll() {
  while (EnsureRows(rowCount_ + 1)) {
  }
}

bool TRecordCursor::AtBegin() { return position_ < 0 || !EnsureRows(1); }

bool TRecordCursor::AtEnd() {
  if (position_ < 0) return !EnsureRows(1);
  return !EnsureRows(static_cast<std::size_t>(position_) + 1);
}

void TRecordCursor::MoveFirst() {
  if (EnsureRows(1)) position_ = 0;
}

void TRecordCursor::MoveLast() {
  FetchAll();
  if (rowCount_ > 0) position_ = static_cast<std::ptrdiff_t>(rowCount_) - 1;
}

bool TRecordCursor::MoveNext() {
  if (AtEnd()) return false;
  ++position_;
  return true;
}

bool TRecordCursor::MovePrevious() {
  // From the end (every row is held then) this is the last record.
  if (AtBegin()) return false;
  --position_;
  return true;
}

std::string_view TRecordCursor::Field(std::size_t index) const {
  const std::size_t cell = static_cast<std::size_t>(position_) * fieldCount_ + index;
  const std::size_t begin = CellBegin(cell);
  return std::string_view(cells_).substr(begin, cellEnds_[cell] - begin);
}

void TRecordCursor::AppendRecord(std::string& out, std::size_t row, TRecordForm form) const {
  for (std::size_t i = 0; i < fieldCount_; ++i) {
    const std::size_t cell = row * fieldCount_ + i;
    const std::string_view value = std::string_view(cells_).substr(CellBegin(cell), cellEnds_[cell] - CellBegin(cell));
    if (form == TRecordForm::Tab) {
      if (i > 0) out += '\t';
      out += value;
      continue;
    }
    if (i > 0) out += ',';
    out += '"';
    for (std::size_t quote = value.find('"'), from = 0;; quote = value.find('"', from)) {
      if (quote == std::string_view::npos) {
        out += value.substr(from);
        break;
      }
      out += value.substr(from, quote + 1 - from);
      out += '"';
      from = quote + 1;
    }
    out += '"';
  }
}

std::string TRecordCursor::RecordText(TRecordForm form) {
  std::string line;
  if (HasRecord()) AppendRecord(line, static_cast<std::size_t>(position_), form);
  return line;
}

std::string TRecordCursor::AllRecordsText(TRecordForm form) {
  std::string text;
  if (AtEnd()) return text;
  MoveFirst();
  // Records are separated by their place, so an empty line is kept too.
  for (; !AtEnd(); ++position_) {
    if (position_ > 0) text += kCrLf;
    AppendRecord(text, static_cast<std::size_t>(position_), form);
  }
  return text;
}

}  // namespace yura
