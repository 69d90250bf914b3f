#include "engine/wordlookup.h"

#include <gtest/gtest.h>

namespace yura {
namespace {

TEST(WordLookup, FollowsTheTableAndHoldsNoWordAlive) {
  THash words;
  TWordLookup lookup(words);
  EXPECT_EQ(lookup.Find("値", false), nullptr);

  std::weak_ptr<THashNode> watched;
  {
    const TNodeRef node = THashNode::MakeVariable("値", "1", 0, false);
    watched = node;
    words.Add(node);
  }
  ASSERT_EQ(lookup.Find("値", false), watched.lock());
  EXPECT_EQ(lookup.FindNode("値", false), watched.lock().get());

  // Removed from the table, the word is gone, and so is the answer.
  words.Delete("値", false);
  EXPECT_TRUE(watched.expired());
  EXPECT_EQ(lookup.Find("値", false), nullptr);

  // A word of the same name added again is the one found.
  const TNodeRef again = THashNode::MakeVariable("値", "2", 0, false);
  words.Add(again);
  EXPECT_EQ(lookup.Find("値", false), again);
}

TEST(WordLookup, StripsOkuriganaOnlyWhenAsked) {
  THash words;
  TWordLookup lookup(words);
  const TNodeRef command = THashNode::MakeVariable("加", "", 0, false);
  words.Add(command);
  EXPECT_EQ(lookup.Find("加える", true), command);
  EXPECT_EQ(lookup.Find("加える", false), nullptr);
}

}  // namespace
}  // namespace yura
