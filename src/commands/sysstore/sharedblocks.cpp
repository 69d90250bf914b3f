// 共有保存 and 共有読込: 256-byte blocks of memory that another program of the
// same user can read by name. A block the script wrote stays until the
// program ends, longer when another program holds it too.
#include "commands/registry/dispatch.h"
#include "commands/sysstore/kepthandles.h"
#include "commands/sysstore/messages.h"
#include "commands/sysstore/sysstore.h"
#include "core/errors.h"
#include "core/format.h"
#include "engine/engine.h"

namespace yura {
namespace {

// 共有保存 (87): the first 256 bytes of それ, padded with zero bytes.
void SaveShared(TEngine& engine, THashNode&) {
  const std::string name = engine.PopValue();
  TKeptHandles& kept = KeptHandlesOf(engine);
  std::unique_ptr<TSharedBlock>& block = kept.Blocks[name];
  if (!block) {
    auto held = std::make_unique<TSharedBlock>();
    if (!held->Hold(name)) {
      kept.Blocks.erase(name);
      throw EPlainError(FormatMessage(kMsgCannotOpenBlock, {name}));
    }
    block = std::move(held);
  }
  const std::string text = engine.State().SoreNode ? engine.State().SoreNode->Value() : std::string();
  if (!block->Write(text)) throw EPlainError(FormatMessage(kMsgCannotOpenBlock, {name}));
}

// 共有読込 (88): the bytes before the first zero byte; "" when no program
// holds the block.
void LoadShared(TEngine& engine, THashNode&) {
  const std::string name = engine.PopValue();
  std::string text = TSharedBlock::Read(name).value_or(std::string());
  text.resize(std::min(text.find('\0'), text.size()));
  const std::string_view tag = TagOfReadText(text);
  engine.SetSore(std::move(text), tag);
}

}  // namespace

void RegisterSharedBlockHandlers(TDispatcher& dispatcher) {
  dispatcher.Register(87, SaveShared);
  dispatcher.Register(88, LoadShared);
}

}  // namespace yura
