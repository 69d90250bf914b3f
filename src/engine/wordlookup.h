// Looking up the words of the script's word table by name, remembered while
// the table is unchanged. Sentences and formulas look up the same few names
// again and again (a command at each pass of a loop, a function at each
// call); a remembered name is found again without stripping its okurigana or
// hashing it into the table's index.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/hash.h"

namespace yura {

class TWordLookup {
 public:
  explicit TWordLookup(const THash& words);

  // As THash::Find and THash::FindNode on the table.
  TNodeRef Find(std::string_view name, bool strip);
  THashNode* FindNode(std::string_view name, bool strip);

 private:
  // A remembered answer holds no word alive: a word removed from the table
  // goes at once, and the table's generation tells that the answer is stale.
  struct TSlot {
    std::string Name;
    bool Strip = false;
    bool Filled = false;
    std::uint64_t Generation = 0;
    std::weak_ptr<THashNode> Node;
    THashNode* Raw = nullptr;
  };

  // The slot that answers for the name, filled when it did not; null for a
  // name that is not remembered.
  TSlot* Slot(std::string_view name, bool strip);

  static constexpr std::size_t kSlotCount = 512;
  // Names longer than this are looked up directly: they are rarely the hot ones.
  static constexpr std::size_t kMaxRememberedName = 64;

  const THash& words_;
  const bool enabled_;
  std::array<TSlot, kSlotCount> slots_;
};

}  // namespace yura
