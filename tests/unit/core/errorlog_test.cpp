#include "core/errorlog.h"

#include <gtest/gtest.h>

#include <string>

namespace yura {
namespace {

TEST(ErrorLog, KeepsTheLastThousandUnderACount) {
  TErrorLog log;
  EXPECT_TRUE(log.Blank());
  for (int i = 1; i <= 1005; ++i) log.Append("e" + std::to_string(i));
  const std::string text = log.Text();
  EXPECT_TRUE(text.starts_with("（これより前のエラー 5 件は省略しました）\r\ne6\r\ne7\r\n")) << text.substr(0, 80);
  EXPECT_TRUE(text.ends_with("e1004\r\ne1005\r\n"));
  EXPECT_EQ(log.Count(), 1005u);
  EXPECT_FALSE(log.Blank());
}

TEST(ErrorLog, TruncateAssignAndClear) {
  TErrorLog log;
  log.Append("a");
  const std::size_t mark = log.Count();
  log.Append("b");
  log.Append("c");
  log.TruncateTo(mark);
  EXPECT_EQ(log.Text(), "a\r\n");
  log.Assign("whole\r\nlog");
  EXPECT_EQ(log.Text(), "whole\r\nlog");
  log.Assign(" \r\n");
  EXPECT_TRUE(log.Blank());
  log.Clear();
  EXPECT_EQ(log.Text(), "");
}

}  // namespace
}  // namespace yura
