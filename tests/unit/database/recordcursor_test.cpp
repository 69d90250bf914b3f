#include "commands/database/recordcursor.h"

#include <gtest/gtest.h>

#include "office/fake_office.h"

namespace yura {
namespace {

std::unique_ptr<TRecordCursor> CursorOver(TFakeResult result) {
  return std::make_unique<TRecordCursor>(nullptr, std::make_unique<TFakeRows>(std::move(result)));
}

// Where the cursor stands: "B" before the begin, "E" after the end, else
// the first field of the record.
std::string Where(TRecordCursor& cursor) {
  std::string where = cursor.AtBegin() ? "B" : "";
  if (cursor.AtEnd()) where += "E";
  return cursor.HasRecord() ? std::string(cursor.Field(0)) : where;
}

TEST(RecordCursor, WalksBothWaysAcrossTheEnds) {
  auto cursor = CursorOver({1, {{"a"}, {"b"}, {"c"}}});
  std::string walk = Where(*cursor);
  auto step = [&](bool forward) {
    const bool moved = forward ? cursor->MoveNext() : cursor->MovePrevious();
    walk += std::string(moved ? " " : " !") + Where(*cursor);
  };
  step(false);  // first -> before the begin
  step(false);  // no further
  step(true);   // back to the first
  step(true);
  step(true);
  step(true);   // past the last
  step(true);   // no further
  step(false);  // from the end to the last
  cursor->MoveFirst();
  walk += " " + Where(*cursor);
  cursor->MoveLast();
  walk += " " + Where(*cursor);
  EXPECT_EQ(walk, "a B !B a b c E !E c a c");
}

TEST(RecordCursor, EmptyResultsStandAtBothEnds) {
  std::vector<std::unique_ptr<TRecordCursor>> cursors;
  cursors.push_back(CursorOver({2, {}}));
  cursors.push_back(std::make_unique<TRecordCursor>(nullptr, nullptr));  // a statement without rows
  for (auto& cursor : cursors) {
    EXPECT_TRUE(cursor->AtBegin());
    EXPECT_TRUE(cursor->AtEnd());
    EXPECT_FALSE(cursor->MoveNext());
    EXPECT_FALSE(cursor->MovePrevious());
    cursor->MoveFirst();
    cursor->MoveLast();
    EXPECT_EQ(Where(*cursor), "BE");
    EXPECT_EQ(cursor->RecordText(TRecordForm::Csv), "");
    EXPECT_EQ(cursor->AllRecordsText(TRecordForm::Csv), "");
  }
  EXPECT_EQ(std::make_unique<TRecordCursor>(nullptr, nullptr)->FieldCount(), 0u);
}

TEST(RecordCursor, RecordTexts) {
  auto cursor = CursorOver({3, {{"say \"hi\"", "", "12"}, {"", "", ""}, {"表", "x\ty", "\"\""}}});
  EXPECT_EQ(cursor->RecordText(TRecordForm::Csv), "\"say \"\"hi\"\"\",\"\",\"12\"");
  EXPECT_EQ(cursor->RecordText(TRecordForm::Tab), "say \"hi\"\t\t12");
  cursor->MoveNext();
  EXPECT_EQ(cursor->AllRecordsText(TRecordForm::Csv),
            "\"say \"\"hi\"\"\",\"\",\"12\"\r\n\"\",\"\",\"\"\r\n\"表\",\"x\ty\",\"\"\"\"\"\"");
  EXPECT_TRUE(cursor->AtEnd());
  EXPECT_EQ(cursor->AllRecordsText(TRecordForm::Csv), "");  // already at the end
  cursor->MovePrevious();
  // A record of empty fields still counts as a line.
  EXPECT_EQ(cursor->AllRecordsText(TRecordForm::Tab), "say \"hi\"\t\t12\r\n\t\t\r\n表\tx\ty\t\"\"");
}

TEST(RecordCursor, RowsAreFetchedAsFarAsTheCursorGoes) {
  TFakeResult result{1, {}, 3};  // the fourth fetch fails
  for (int i = 0; i < 10; ++i) result.Rows.push_back({std::to_string(i)});
  auto cursor = CursorOver(result);
  EXPECT_EQ(Where(*cursor), "0");
  cursor->MoveNext();
  cursor->MoveNext();
  EXPECT_FALSE(cursor->AtEnd());  // reads the third row, not the fourth
  EXPECT_EQ(Where(*cursor), "2");
  EXPECT_THROW(cursor->MoveNext() && cursor->AtEnd(), EDatabaseError);
  EXPECT_THROW(cursor->MoveLast(), EDatabaseError);
}

TEST(RecordCursor, AMillionRowsReadInOnePass) {
  class TCountingRows final : public TDbRowSource {
   public:
    std::size_t FieldCount() const override { return 2; }
    bool FetchRow(std::string& cells, std::vector<std::size_t>& cellEnds) override {
      if (row_ == 1'000'000) return false;
      cells += std::to_string(row_++);
      cellEnds.push_back(cells.size());
      cells += "x";
      cellEnds.push_back(cells.size());
      return true;
    }

   private:
    std::size_t row_ = 0;
  };
  TRecordCursor cursor(nullptr, std::make_unique<TCountingRows>());
  const std::string text = cursor.AllRecordsText(TRecordForm::Tab);
  EXPECT_EQ(text.substr(0, 10), "0\tx\r\n1\tx\r\n");
  EXPECT_EQ(text.substr(text.size() - 8), "999999\tx");
  EXPECT_TRUE(cursor.MovePrevious());
  EXPECT_EQ(cursor.Field(0), "999999");
}

}  // namespace
}  // namespace yura
