// The result set of the database commands: a scrollable cursor over the rows
// of a query, kept by us. Rows are fetched from the driver only as far as
// the cursor goes and kept in one text (each cell's end remembered), so a
// forward-only driver can still be walked back and a large result is read
// once, without a copy per row.
//
// Positions: before the first record (the begin), a record, or after the
// last one (the end). An empty result is at both.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "commands/database/dbservice.h"

namespace yura {

enum class TRecordForm {
  Csv,  // every value in double quotes (inner ones doubled), joined with ","
  Tab,  // values as they are, joined with a tab
};

class TRecordCursor {
 public:
  // `rows` may be empty: a statement that gave no rows is an empty result
  // without fields. The connection is kept alive as long as its rows.
  TRecordCursor(std::shared_ptr<TDbConnection> connection, std::unique_ptr<TDbRowSource> rows);
  TRecordCursor(const TRecordCursor&) = delete;
  TRecordCursor& operator=(const TRecordCursor&) = delete;
  ~TRecordCursor();

  std::size_t FieldCount() const { return fieldCount_; }
  bool AtBegin();
  bool AtEnd();
  bool HasRecord() { return !AtBegin() && !AtEnd(); }

  // The moves; false when there is no record to move from (past the end for
  // MoveNext, before the begin for MovePrevious). MoveFirst and MoveLast on
  // an empty result stay where they are.
  void MoveFirst();
  void MoveLast();
  bool MoveNext();
  bool MovePrevious();

  // A field of the current record; HasRecord() and index < FieldCount().
  std::string_view Field(std::size_t index) const;
  // The current record as one line; empty without a current record.
  std::string RecordText(TRecordForm form);
  // Every record from the first, one line each, joined with CR LF; the
  // cursor ends after the last one. Empty, and the cursor not moved, when it
  // is at the end already.
  std::string AllRecordsText(TRecordForm form);

  // Lets go of the rows and of the connection reference.
  void Close();

 private:
  // Fetches rows until `count` are held or none is left; true when held.
  bool EnsureRows(std::size_t count);
  void FetchAll();
  std::size_t CellBegin(std::size_t cell) const { return cell == 0 ? 0 : cellEnds_[cell - 1]; }
  void AppendRecord(std::string& out, std::size_t row, TRecordForm form) const;

  std::shared_ptr<TDbConnection> connection_;
  std::unique_ptr<TDbRowSource> rows_;  // released once every row is held
  std::size_t fieldCount_ = 0;
  std::string cells_;
  std::vector<std::size_t> cellEnds_;
  std::size_t rowCount_ = 0;
  // -1 before the first record; rowCount_ (once every row is held) after
  // the last.
  std::ptrdiff_t position_ = 0;
};

}  // namespace yura
