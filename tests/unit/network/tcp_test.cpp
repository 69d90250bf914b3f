// The TCP client's reading as the script sees it: one event per arrival,
// and no more read while the script has not taken 16 MiB it was handed.
#include <gtest/gtest.h>

#include "commands/network/tcppeer.h"
#include "engine/engine_fixture.h"

namespace yura {
namespace {

constexpr std::size_t kMiB = 1024 * 1024;

// Runs a script of several lines, prepared as the program prepares a file.
void RunLines(TEngineFixture& fixture, std::string text) {
  std::string lines;
  for (const char c : text) lines += c == '\n' ? std::string("\r\n") : std::string(1, c);
  fixture.Run(std::move(lines));
  for (const std::string& error : fixture.host.ErrorWindows) ADD_FAILURE() << error;
}

TEST(TcpClient, WaitsForTheScriptBeforeReadingMore) {
  TEngineFixture fixture;
  TFakeNetwork& network = fixture.host.FakeNetwork;
  std::size_t leftAfterTwoArrivals = 0;
  bool fed = false;
  // While 待つ runs, 20 MiB arrive and are announced twice.
  fixture.host.OnProcessEvents = [&] {
    TFakeConnection* socket = network.LastClient;
    if (fed || socket == nullptr || socket->Current != TTcpConnection::TState::Connected) return;
    fed = true;
    socket->Incoming = std::string(20 * kMiB, 'x');
    socket->Handlers.DataArrived();
    socket->Handlers.DataArrived();
    leftAfterTwoArrivals = socket->Incoming.size();
  };
  RunLines(fixture, 
      "TCPポートは、7\n「受信」に、TCP受信処理設定\n「127.0.0.1」へ、TCP接続\n0.01秒、待つ\n"
      "結果は、LEN(TCP文字列)&「,」&TCP送信元\nおわり\n*受信\n受けたは、LEN(TCP文字列)\n戻る\n");
  ASSERT_NE(network.LastClient, nullptr);
  EXPECT_EQ(network.LastClient->ConnectedTo, "127.0.0.1:7");
  EXPECT_EQ(leftAfterTwoArrivals, 4 * kMiB);
  EXPECT_EQ(fixture.state.Words.Find("受けた", false)->Value(), std::to_string(kMaxUnreadBytes));
  EXPECT_EQ(fixture.state.Words.Find("結果", false)->Value(), std::to_string(kMaxUnreadBytes) + ",127.0.0.1,127.0.0.1");
  // Taking the event let the socket be read again.
  EXPECT_EQ(network.LastClient->Resumed, 1);
  network.LastClient->Handlers.DataArrived();
  EXPECT_EQ(network.LastClient->Incoming.size(), 0u);
  EXPECT_EQ(fixture.state.Words.Find("受けた", false)->Value(), std::to_string(4 * kMiB));
}

TEST(TcpClient, DataWithoutALabelOnlySetsTheWords) {
  TEngineFixture fixture;
  RunLines(fixture, "TCPポートは、7\n「localhost」へ、TCP接続\n");
  TFakeConnection* socket = fixture.host.FakeNetwork.LastClient;
  ASSERT_NE(socket, nullptr);
  socket->Incoming = "abc";
  socket->Handlers.DataArrived();
  EXPECT_EQ(fixture.state.Tcp.Text->Value(), "abc");
  EXPECT_EQ(fixture.state.Tcp.Sender->Value(), "127.0.0.1,localhost");
  // The peer goes: the state says so.
  socket->Current = TTcpConnection::TState::Unconnected;
  socket->Handlers.Disconnected();
  RunLines(fixture, "TCP接続状態\nSは、それ\n");
  EXPECT_EQ(fixture.state.Words.Find("S", false)->Value(), "未接続");
}

TEST(Identity, NamesAndAddresses) {
  TEngineFixture fixture;
  fixture.host.FakeNetwork.Announced = {"pc1", "pc2"};
  RunLines(fixture, 
      "ユーザー名取得\nUは、それ\nコンピューター名取得\nCは、それ\n「localhost」の、IPアドレス取得\nAは、それ\n"
      "「nowhere」の、IPアドレス取得\nNは、それ\nネットワークコンピューター列挙\nLは、それ\n"
      "「work」の、ネットワークコンピューター列挙ドメイン付き\nDは、それ\nネットワークドメイン列挙\nMは、それ\n"
      "「pc1」の、共有フォルダ列挙\nFは、それ\n");
  auto value = [&](const char* name) { return fixture.state.Words.Find(name, false)->Value(); };
  EXPECT_EQ(value("U"), "user");
  EXPECT_EQ(value("C"), "host");
  EXPECT_EQ(value("A"), "127.0.0.1");
  EXPECT_EQ(value("N"), "(N/A)");
  EXPECT_EQ(value("L"), "\\\\pc1\r\n\\\\pc2");
  EXPECT_EQ(value("D"), "work\\\\pc1\r\nwork\\\\pc2");
  EXPECT_EQ(value("M"), "");
  EXPECT_EQ(value("F"), "");
}

}  // namespace
}  // namespace yura
