// Level high without the kernel's write lock: what could write where no file
// command asks stops with a script error naming it.
#include <gtest/gtest.h>

#include "engine/engine_fixture.h"

namespace yura {
namespace {

TEST(HighLevel, ProgramsAndForeignFunctionsStop) {
  const struct {
    const char* sentence;
    const char* message;
  } cases[] = {
      {"「true」を、起動", "セキュリティの設定(high)により、\"true\"は、起動できません。"},
      {"「true」を、起動して終了まで待機", "は、起動できません。"},
      {"「/tmp」を、エクスプローラーで開く", "セキュリティの設定(high)により、\"/tmp\"は、起動できません。"},
      {"「libc.so.6」の、「abs(?を)」を、「絶対」で、DLL宣言", "DLL\"libc.so.6\"は、利用できません。"},
      {"「libc.so.6」の、「int abs(int)」を、「?を」の、「絶対」として、DLLを利用", "DLL\"libc.so.6\"は、利用できません。"},
  };
  for (const auto& c : cases) {
    TEngineFixture f;
    f.state.SecurityLevel = 2;
    f.Run(std::string(c.sentence) + "\r\n");
    ASSERT_FALSE(f.host.ErrorWindows.empty()) << c.sentence;
    EXPECT_NE(f.host.ErrorWindows.back().find(c.message), std::string::npos) << f.host.ErrorWindows.back();
  }
}

}  // namespace
}  // namespace yura
