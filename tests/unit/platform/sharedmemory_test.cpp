#include "platform/sharedmemory.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include "test_text.h"

namespace yura {
namespace {

// Names of this test process only, so that runs side by side never meet.
std::string Unique(std::string_view name) { return "test" + std::to_string(::getpid()) + std::string(name); }

bool ObjectExists(std::string_view name) {
  const int descriptor = ::shm_open(TSharedBlock::ObjectName(name).c_str(), O_RDONLY, 0);
  if (descriptor < 0) return false;
  ::close(descriptor);
  return true;
}

// A child process that holds the block, writes to it and dies without
// letting go.
void HoldInADyingChild(const std::string& name, std::string_view text) {
  const pid_t child = ::fork();
  if (child == 0) {
    auto* block = new TSharedBlock;  // never released: the process just ends
    _exit(block->Hold(name) && block->Write(text) ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(SharedBlockTest, NamesAreEncodedForTheSystem) {
  const std::string prefix = "/yurahosi-" + std::to_string(::geteuid()) + "-";
  EXPECT_EQ(TSharedBlock::ObjectName("Abc_1-2"), prefix + "Abc_1-2");
  EXPECT_EQ(TSharedBlock::ObjectName("a b/%"), prefix + "a%20b%2F%25");
  EXPECT_EQ(TSharedBlock::ObjectName("ア"), prefix + "%E3%82%A2");
  EXPECT_EQ(TSharedBlock::ObjectName(std::string(300, 'x')), "");
}

TEST(SharedBlockTest, AHeldBlockIsReadUntilItsLastHolderGoes) {
  const std::string name = Unique("held");
  EXPECT_FALSE(TSharedBlock::Read(name));
  {
    TSharedBlock block;
    ASSERT_TRUE(block.Hold(name));
    ASSERT_TRUE(block.Write(std::string(300, 'a')));
    const auto bytes = TSharedBlock::Read(name);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, std::string(256, 'a'));
    ASSERT_TRUE(block.Write("short"));
    EXPECT_EQ(*TSharedBlock::Read(name), "short" + std::string(251, '\0'));
  }
  EXPECT_FALSE(ObjectExists(name));
  EXPECT_FALSE(TSharedBlock::Read(name));
}

TEST(SharedBlockTest, ABlockOutlivesAHolderThatDied) {
  const std::string name = Unique("shared");
  TSharedBlock block;
  ASSERT_TRUE(block.Hold(name));
  HoldInADyingChild(name, "from the child");
  // The child wrote last; this process still holds the block.
  EXPECT_EQ(TSharedBlock::Read(name)->substr(0, 14), "from the child");
}

TEST(SharedBlockTest, ABlockOfDeadHoldersIsTakenOverOrRemoved) {
  const std::string name = Unique("orphan");
  HoldInADyingChild(name, "left behind");
  ASSERT_TRUE(ObjectExists(name));
  // A reader finds only a dead holder: nothing to read, and the block goes.
  EXPECT_FALSE(TSharedBlock::Read(name));
  EXPECT_FALSE(ObjectExists(name));

  HoldInADyingChild(name, "left behind");
  TSharedBlock block;
  ASSERT_TRUE(block.Hold(name));  // takes it over, emptied
  EXPECT_EQ(*TSharedBlock::Read(name), std::string(256, '\0'));
}

TEST(SharedBlockTest, ForeignObjectsAreRefused) {
  const std::string name = Unique("foreign");
  const std::string object = TSharedBlock::ObjectName(name);
  int descriptor = ::shm_open(object.c_str(), O_RDWR | O_CREAT, 0600);
  ASSERT_GE(descriptor, 0);
  ASSERT_EQ(::ftruncate(descriptor, 10), 0);  // not our size
  ::close(descriptor);
  TSharedBlock block;
  EXPECT_FALSE(block.Hold(name));
  EXPECT_FALSE(TSharedBlock::Read(name));
  ::shm_unlink(object.c_str());

  descriptor = ::shm_open(object.c_str(), O_RDWR | O_CREAT, 0600);
  ASSERT_GE(descriptor, 0);
  ASSERT_EQ(::fchmod(descriptor, 0644), 0);  // open to others
  ::close(descriptor);
  EXPECT_FALSE(block.Hold(name));
  ::shm_unlink(object.c_str());
}

}  // namespace
}  // namespace yura
