// The registry commands: one open key (レジストリ開く), values read and written
// as strings, DWORDs and bytes, values and subkeys deleted. Every change asks
// the file access guard as for a file outside the script's folder, and is
// one transaction of the store.
#include <cstdint>

#include "commands/registry/arguments.h"
#include "commands/registry/dispatch.h"
#include "commands/sysstore/messages.h"
#include "commands/sysstore/registrykeys.h"
#include "commands/sysstore/sysstore.h"
#include "core/errors.h"
#include "core/format.h"
#include "core/platform_errors.h"
#include "engine/engine.h"
#include "engine/numbers.h"
#include "guard/fileguard.h"
#include "source/textlines.h"

namespace yura {
namespace {

// The guard's target for registry changes: it always asks at the middle level.
constexpr std::string_view kAnyTarget = "*";

// The open key, or the not-open error.
TRegistryState& OpenRegistry(TEngine& engine) {
  TRegistryState& registry = RegistryOf(engine);
  if (!registry.OpenKey) engine.Raise(kMsgRegistryNotOpen);
  return registry;
}

bool Refused(TEngine& engine, std::string_view questionTemplate, std::initializer_list<std::string_view> values) {
  return ConfirmFileAccess(engine.State(), kAnyTarget, FormatMessage(questionTemplate, values));
}

// A value name the store takes; a longer one is an argument error.
void CheckValueName(TEngine& engine, const THashNode& entry, std::string_view name) {
  if (name.size() > kMaxValueNameBytes) RaiseArgumentError(engine, entry);
}

// Writes a value under the open key after the guard allowed it.
void StoreValue(TEngine& engine, TRegistryState& registry, std::string_view name, TRegistryValue value) {
  switch (registry.Store.WriteValue(*registry.OpenKey, name, value)) {
    case TRegistryStore::TStatus::Done:
      return;
    case TRegistryStore::TStatus::Missing:
      engine.Raise(kMsgRegistryKeyGone, {registry.OpenKeyText});
    case TRegistryStore::TStatus::Failed:
      RaiseStoreFailure(registry.Store);
  }
}

// レジストリ開く (164): the key is made when missing.
void OpenKey(TEngine& engine, THashNode& entry) {
  const std::string path = engine.PopValue();
  const std::optional<std::int64_t> root = ParseInteger(Trim(engine.PopValue()));
  const auto names = KeyNames(path);
  if (!root || *root < 0 || *root >= kRegistryRootCount || !names) RaiseArgumentError(engine, entry);
  TRegistryState& registry = RegistryOf(engine);
  const TRegistryKey key{static_cast<TRegistryRoot>(*root), *names};
  switch (registry.Store.OpenKey(key, true)) {
    case TRegistryStore::TStatus::Done:
      registry.OpenKey = key;
      registry.OpenKeyText = path;
      return;
    case TRegistryStore::TStatus::Missing:
      RaiseArgumentError(engine, entry);
    case TRegistryStore::TStatus::Failed:
      registry.OpenKey.reset();
      RaiseStoreFailure(registry.Store);
  }
}

// レジストリ閉じる (165).
void CloseKey(TEngine& engine, THashNode&) {
  if (engine.State().Registry) RegistryOf(engine).OpenKey.reset();
}

// Reads a value of the open key; nothing when there is none.
std::optional<TRegistryValue> ReadOpenValue(TRegistryState& registry, std::string_view name) {
  TRegistryValue value;
  switch (registry.Store.ReadValue(*registry.OpenKey, name, value)) {
    case TRegistryStore::TStatus::Done:
      return value;
    case TRegistryStore::TStatus::Missing:
      return std::nullopt;
    case TRegistryStore::TStatus::Failed:
      break;
  }
  RaiseStoreFailure(registry.Store);
}

// レジストリ読む (162): a string value; a missing value reads as "".
void ReadString(TEngine& engine, THashNode&) {
  const std::string name = engine.PopValue();
  TRegistryState& registry = OpenRegistry(engine);
  const std::optional<TRegistryValue> value = ReadOpenValue(registry, name);
  if (value && value->Type != TRegistryType::String) engine.Raise(kMsgRegistryWrongType, {name});
  std::string text = value ? value->Data : std::string();
  const std::string_view tag = TagOfReadText(text);
  engine.SetSore(std::move(text), tag);
}

// レジストリ書く (163): それ as a string value.
void WriteString(TEngine& engine, THashNode& entry) {
  const std::string name = engine.PopValue();
  TRegistryState& registry = OpenRegistry(engine);
  CheckValueName(engine, entry, name);
  const std::string text = engine.State().SoreNode ? engine.State().SoreNode->Value() : std::string();
  if (Refused(engine, kQuestionRegistryWrite, {registry.OpenKeyText, name, text})) return;
  StoreValue(engine, registry, name, {TRegistryType::String, text});
}

// レジストリのバイナリを読む (417): exactly the bytes the value holds, whatever
// its kind (the count asks for nothing); "" when there is no such value.
void ReadBinary(TEngine& engine, THashNode&) {
  engine.PopValue();
  const std::string name = engine.PopValue();
  TRegistryState& registry = OpenRegistry(engine);
  std::optional<TRegistryValue> value = ReadOpenValue(registry, name);
  engine.SetSore(value ? std::move(value->Data) : std::string(), kTagString);
}

// レジストリにバイナリを書く (418): the first `count` bytes of the text (no
// more than it has); an empty text stands for one zero byte.
void WriteBinary(TEngine& engine, THashNode& entry) {
  const long long count = PopTruncated(engine);
  const std::string name = engine.PopValue();
  std::string text = engine.PopValue();
  TRegistryState& registry = OpenRegistry(engine);
  CheckValueName(engine, entry, name);
  if (Refused(engine, kQuestionRegistryWrite, {registry.OpenKeyText, name, text})) return;
  if (text.empty()) text.assign(1, '\0');
  const std::size_t size = count <= 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(count), text.size());
  text.resize(size);
  StoreValue(engine, registry, name, {TRegistryType::Binary, std::move(text)});
}

// レジストリのDWORDを読む (423): a signed 32-bit number.
void ReadDword(TEngine& engine, THashNode&) {
  const std::string name = engine.PopValue();
  TRegistryState& registry = OpenRegistry(engine);
  const std::optional<TRegistryValue> value = ReadOpenValue(registry, name);
  if (!value) engine.Raise(kMsgRegistryNoValue, {name});
  if (value->Type != TRegistryType::Dword || value->Data.size() != 4) engine.Raise(kMsgRegistryWrongType, {name});
  std::uint32_t bits = 0;
  for (int i = 3; i >= 0; --i)
    bits = (bits << 8) | static_cast<unsigned char>(value->Data[static_cast<std::size_t>(i)]);
  engine.SetSoreNumber(static_cast<std::int32_t>(bits));
}

// レジストリにDWORDを書く (424): a whole number (decimal, "$" hexadecimal, or a
// decimal fraction, cut toward zero) from -2147483648 to 4294967295.
void WriteDword(TEngine& engine, THashNode& entry) {
  const std::string name = engine.PopValue();
  const std::string written = engine.PopValue();
  TRegistryState& registry = OpenRegistry(engine);
  CheckValueName(engine, entry, name);
  const std::string_view text = Trim(written);
  std::optional<std::int64_t> number = ParseInteger(text);
  if (!number && IsPlainDecimal(text)) number = TruncateToInt64(ToNumber(text));
  if (!number) RaiseArgumentError(engine, entry);
  if (*number < INT32_MIN || *number > UINT32_MAX) throw EPlainError(std::string(kMsgRangeCheck));
  if (Refused(engine, kQuestionRegistryWrite, {registry.OpenKeyText, name, written})) return;
  const auto bits = static_cast<std::uint32_t>(*number);
  std::string data(4, '\0');
  for (std::size_t i = 0; i < 4; ++i) data[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
  StoreValue(engine, registry, name, {TRegistryType::Dword, std::move(data)});
}

// What a deletion came to: nothing to delete is an error of its own.
void CheckDeleted(TEngine& engine, const TRegistryState& registry, TRegistryStore::TStatus status,
                  std::string_view name) {
  if (status == TRegistryStore::TStatus::Missing) engine.Raise(kMsgCannotDelete, {name});
  if (status == TRegistryStore::TStatus::Failed) RaiseStoreFailure(registry.Store);
}

// レジストリ値削除 (166).
void DeleteValue(TEngine& engine, THashNode&) {
  const std::string name = engine.PopValue();
  TRegistryState& registry = OpenRegistry(engine);
  if (Refused(engine, kQuestionRegistryDeleteValue, {registry.OpenKeyText, name})) return;
  CheckDeleted(engine, registry, registry.Store.DeleteValue(*registry.OpenKey, name), name);
}

// レジストリキー削除 (167): a subkey of the open key, with everything in it.
void DeleteKey(TEngine& engine, THashNode&) {
  const std::string name = engine.PopValue();
  TRegistryState& registry = OpenRegistry(engine);
  if (Refused(engine, kQuestionRegistryDeleteKey, {registry.OpenKeyText, name})) return;
  const auto names = KeyNames(name);
  if (!names || names->empty()) engine.Raise(kMsgCannotDelete, {name});
  TRegistryKey key = *registry.OpenKey;
  key.Path.insert(key.Path.end(), names->begin(), names->end());
  CheckDeleted(engine, registry, registry.Store.DeleteKey(key), name);
}

// レジストリサブキー取得 (432): the names one per line.
void SubKeys(TEngine& engine, THashNode&) {
  TRegistryState& registry = OpenRegistry(engine);
  std::vector<std::string> names;
  if (registry.Store.SubKeyNames(*registry.OpenKey, names) == TRegistryStore::TStatus::Failed)
    RaiseStoreFailure(registry.Store);
  engine.SetSore(std::string(Trim(JoinLinesWithEnds(names))), kTagString);
}

}  // namespace

void RegisterRegistryHandlers(TDispatcher& dispatcher) {
  dispatcher.Register(164, OpenKey);
  dispatcher.Register(165, CloseKey);
  dispatcher.Register(162, ReadString);
  dispatcher.Register(163, WriteString);
  dispatcher.Register(417, ReadBinary);
  dispatcher.Register(418, WriteBinary);
  dispatcher.Register(423, ReadDword);
  dispatcher.Register(424, WriteDword);
  dispatcher.Register(166, DeleteValue);
  dispatcher.Register(167, DeleteKey);
  dispatcher.Register(432, SubKeys);
}

}  // namespace yura
