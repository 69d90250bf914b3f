// Server settings and the texts requests are made of. Narrow literals are
// Shift_JIS bytes.
#include <gtest/gtest.h>

#include "commands/network/endpoint.h"

namespace yura {
namespace {

TEST(HostSetting, ReadsHostsPortsAndSchemes) {
  struct TCase {
    const char* Text;
    const char* Scheme;
    const char* Host;
    int Port;
  };
  const TCase cases[] = {
      {"mail.example.com", "", "mail.example.com", 0},
      {" 127.0.0.1:2525 ", "", "127.0.0.1", 2525},
      {"SMTPS://Host:465/", "smtps", "Host", 465},
      {"[::1]:2121", "", "::1", 2121},
      {"::1", "", "::1", 0},
      {"ftp://[fe80::1]", "ftp", "fe80::1", 0},
  };
  for (const TCase& c : cases) {
    const auto setting = ParseHostSetting(c.Text);
    ASSERT_TRUE(setting) << c.Text;
    EXPECT_EQ(setting->Scheme, c.Scheme) << c.Text;
    EXPECT_EQ(setting->Host, c.Host) << c.Text;
    EXPECT_EQ(setting->Port, c.Port) << c.Text;
  }
}

TEST(HostSetting, RefusesWhatNoHostHolds) {
  for (const char* text : {"", "  ", "host:0", "host:65536", "host:12x", "a b", "host/path", "user@host",
                           "host\r\nRCPT TO:<x>", "[::1", "[::1]x", "h?q", "h#f"})
    EXPECT_FALSE(ParseHostSetting(text)) << text;
}

TEST(ServerAddress, PlainAndTlsForms) {
  auto address = ServerAddress("127.0.0.1:25", "smtp", "smtps", "pop3", "pop3s");
  ASSERT_TRUE(address);
  EXPECT_EQ(address->Url, "smtp://127.0.0.1:25");
  EXPECT_FALSE(address->ImplicitTls);
  // メールホスト serves both protocols: the POP3 form asks for TLS when sending.
  address = ServerAddress("pop3s://mail", "smtp", "smtps", "pop3", "pop3s");
  ASSERT_TRUE(address);
  EXPECT_EQ(address->Url, "smtps://mail");
  EXPECT_TRUE(address->ImplicitTls);
  address = ServerAddress("[::1]:21", "ftp", "ftps");
  ASSERT_TRUE(address);
  EXPECT_EQ(address->Url, "ftp://[::1]:21");
  EXPECT_FALSE(ServerAddress("http://mail", "smtp", "smtps", "pop3", "pop3s"));
  EXPECT_FALSE(ServerAddress("smtp://x", "ftp", "ftps"));
}

TEST(FormEncoding, BytesAsTheyAre) {
  // 山 is 0x8E 0x52 in Shift_JIS: both bytes travel unconverted.
  EXPECT_EQ(EncodeFormComponent("山 a&b=c~*"), "%8ER+a%26b%3Dc%7E%2A");
  EXPECT_EQ(EncodeFormLines("name=山田\r\n\r\nflag\nk=a=b"), "name=%8ER%93c&flag&k=a%3Db");
  EXPECT_EQ(EncodeFormLines(""), "");
}

TEST(UrlPath, KeepsSeparatorsEscapesTheRest) {
  EXPECT_EQ(EncodeUrlPath("dir/表 1.txt"), "dir/%95%5C%201.txt");
  EXPECT_EQ(EncodeUrlPath("a\r\nb"), "a%0D%0Ab");
}

}  // namespace
}  // namespace yura
