// What a script keeps open until the program ends: the shared-memory blocks
// it wrote and the DDE topics it serves.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/hash.h"
#include "core/yurabase.h"
#include "platform/ddelink.h"
#include "platform/sharedmemory.h"

namespace yura {

class TEngine;

class TKeptHandles final : public TOwnedState {
 public:
  static constexpr std::size_t kMaxTopics = 10;

  explicit TKeptHandles(THost& host) : host_(host) {}
  ~TKeptHandles() override;

  // Blocks by their name as the script wrote it.
  std::map<std::string, std::unique_ptr<TSharedBlock>> Blocks;

  struct TTopic {
    std::string Name;
    TNodeRef Label;
    std::unique_ptr<TDdeServer> Server;
    std::size_t EventSource = 0;
  };
  // By topic number, 0 to 9; numbers are never given again.
  std::vector<TTopic> Topics;

  THost& Host() { return host_; }

 private:
  THost& host_;
};

TKeptHandles& KeptHandlesOf(TEngine& engine);

}  // namespace yura
