#include "platform/ddelink.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "fake_host.h"
#include "platform/fileops.h"
#include "platform/paths.h"
#include "platform/tempfolder.h"
#include "test_environment.h"

namespace yura {
namespace {

class DdeLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    runtime = ToNativePath(temp.Path()) + "runtime";
    ::mkdir(runtime.c_str(), 0700);
    environment.Set("XDG_RUNTIME_DIR", runtime.c_str());
  }

  // A wait that lets this process's servers answer.
  TDdeWait Pumped(std::uint32_t milliseconds = 5000) {
    return {milliseconds, [this] { watcher.Poll(); }, {}};
  }
  bool Send(std::string_view service, std::string_view topic, std::string_view text) {
    TDdeConversation conversation;
    return conversation.Link(service, topic, Pumped()) && conversation.Execute(text, Pumped());
  }
  // The socket files in the folder.
  std::vector<std::string> Sockets() {
    std::vector<std::string> names;
    if (const auto entries = ListFolder(FromNativePath(DdeSocketFolder())))
      for (const TDirEntry& entry : *entries) names.push_back(ToNativePath(DdeSocketFolder() + entry.Name));
    return names;
  }
  static int Connect(const std::string& path) {
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    if (::connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
      ::close(descriptor);
      return -1;
    }
    return descriptor;
  }

  TTempFolder temp;
  TEnvironment environment;
  std::string runtime;
  TFakeSystemStore watcher;
};

TEST_F(DdeLinkTest, ACommandReachesTheServerOfItsServiceAndTopic) {
  std::vector<std::string> received;
  TDdeServer server(watcher);
  ASSERT_TRUE(server.Listen("Yurahosi", "Topic", [&](std::string text) { received.push_back(std::move(text)); }));
  EXPECT_TRUE(Send("YURAHOSI", "topic", "line one\r\nline two"));
  EXPECT_TRUE(Send("yurahosi", "TOPIC", std::string("with\0nul", 8)));
  EXPECT_EQ(received, (std::vector<std::string>{"line one\r\nline two", std::string("with\0nul", 8)}));
  EXPECT_FALSE(Send("yurahosi", "other", "x"));
  EXPECT_FALSE(Send("other", "Topic", "x"));
  EXPECT_EQ(received.size(), 2u);
}

TEST_F(DdeLinkTest, TheServerStartedLastAnswers) {
  std::string answered;
  auto first = std::make_unique<TDdeServer>(watcher);
  ASSERT_TRUE(first->Listen("app", "t", [&](std::string) { answered = "first"; }));
  auto second = std::make_unique<TDdeServer>(watcher);
  ASSERT_TRUE(second->Listen("app", "t", [&](std::string) { answered = "second"; }));
  ASSERT_TRUE(Send("app", "t", "x"));
  EXPECT_EQ(answered, "second");
  second.reset();  // its socket goes with it
  ASSERT_TRUE(Send("app", "t", "x"));
  EXPECT_EQ(answered, "first");
  first.reset();
  EXPECT_TRUE(Sockets().empty());
}

TEST_F(DdeLinkTest, AServerThatDoesNotAnswerEndsTheWait) {
  TDdeServer server(watcher);
  ASSERT_TRUE(server.Listen("app", "t", [](std::string) {}));
  TDdeConversation conversation;
  // Nobody lets the server run: the link fails once the time is up.
  EXPECT_FALSE(conversation.Link("app", "t", {200, {}, {}}));
  bool cancelled = false;
  EXPECT_FALSE(conversation.Link("app", "t", {5000, [&] { cancelled = true; }, [&] { return cancelled; }}));
}

TEST_F(DdeLinkTest, BrokenPeersAreDroppedAndTheServerGoesOn) {
  int requests = 0;
  TDdeServer server(watcher);
  ASSERT_TRUE(server.Listen("app", "t", [&](std::string) { ++requests; }));
  const std::vector<std::string> sockets = Sockets();
  ASSERT_EQ(sockets.size(), 1u);
  // Half a frame, then gone.
  int peer = Connect(sockets[0]);
  ASSERT_GE(peer, 0);
  ASSERT_EQ(::write(peer, "\x10\x00", 2), 2);
  ::close(peer);
  // A frame that claims to be huge.
  peer = Connect(sockets[0]);
  ASSERT_GE(peer, 0);
  ASSERT_EQ(::write(peer, "\xFF\xFF\xFF\xFFX", 5), 5);
  // An execute request without a link.
  const int unlinked = Connect(sockets[0]);
  ASSERT_GE(unlinked, 0);
  ASSERT_EQ(::write(unlinked, "\x02\x00\x00\x00Xa", 6), 6);
  for (int i = 0; i < 5; ++i) watcher.Poll(10);
  char byte = 0;
  EXPECT_EQ(::read(peer, &byte, 1), 0);  // closed by the server
  EXPECT_EQ(::read(unlinked, &byte, 1), 0);
  ::close(peer);
  ::close(unlinked);
  EXPECT_EQ(requests, 0);
  EXPECT_TRUE(Send("app", "t", "x"));
  EXPECT_EQ(requests, 1);
}

TEST_F(DdeLinkTest, SocketsLeftByEndedProgramsAreClearedAway) {
  // A server of the same topic that ended without taking its socket away:
  // the name carries the id of a process that is gone.
  auto probe = std::make_unique<TDdeServer>(watcher);
  ASSERT_TRUE(probe->Listen("app", "t", [](std::string) {}));
  const std::string live = Sockets().at(0);
  const pid_t child = ::fork();
  if (child == 0) _exit(0);
  ::waitpid(child, nullptr, 0);
  const std::string stale =
      live.substr(0, live.rfind('-', live.rfind('-') - 1)) + "-0000000000000000-" + std::to_string(child);
  const int descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, stale.c_str(), sizeof address.sun_path - 1);
  ASSERT_EQ(::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ::close(descriptor);  // bound but never listening: refused
  EXPECT_EQ(Sockets().size(), 2u);
  EXPECT_TRUE(Send("app", "t", "x"));  // the live one answers first
  probe.reset();
  EXPECT_FALSE(Send("app", "t", "x"));
  EXPECT_TRUE(Sockets().empty());
}

TEST_F(DdeLinkTest, TheSocketFolderIsTheUsersAlone) {
  const std::string folder = runtime + "/yurahosi-dde";
  ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
  EXPECT_EQ(DdeSocketFolder(), folder + "/");
  struct stat info {};
  ASSERT_EQ(::stat(folder.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);  // closed to others

  // Without XDG_RUNTIME_DIR the folder is made in the temporary folder.
  environment.Set("XDG_RUNTIME_DIR", nullptr);
  environment.Set("TMPDIR", runtime.c_str());
  const std::string fallback = runtime + "/yurahosi-dde-" + std::to_string(::geteuid());
  EXPECT_EQ(DdeSocketFolder(), fallback + "/");
  ASSERT_EQ(::stat(fallback.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);

  // A link in its place, or a folder of another user, is refused.
  ASSERT_EQ(::rmdir(fallback.c_str()), 0);
  ASSERT_EQ(::symlink(folder.c_str(), fallback.c_str()), 0);
  EXPECT_EQ(DdeSocketFolder(), "");
  TDdeServer server(watcher);
  EXPECT_FALSE(server.Listen("app", "t", [](std::string) {}));
  ASSERT_EQ(::unlink(fallback.c_str()), 0);
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can give a folder to another user";
  ASSERT_EQ(::mkdir(fallback.c_str(), 0700), 0);
  ASSERT_EQ(::chown(fallback.c_str(), 12345, 12345), 0);
  EXPECT_EQ(DdeSocketFolder(), "");
}

}  // namespace
}  // namespace yura
