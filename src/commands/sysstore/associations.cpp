// 関連付ける and 関連付けを削除: a file extension opened by a program. The
// classes root of the registry gets the extension's class and its open
// command; the desktop gets a type for the extension with the program as its
// default application. One guard question covers both.
#include "commands/files/filenames.h"
#include "commands/registry/arguments.h"
#include "commands/registry/dispatch.h"
#include "commands/sysstore/desktopassociation.h"
#include "commands/sysstore/messages.h"
#include "commands/sysstore/registrykeys.h"
#include "commands/sysstore/sysstore.h"
#include "commands/system/launch.h"
#include "core/errors.h"
#include "core/format.h"
#include "engine/engine.h"
#include "guard/fileguard.h"
#include "platform/filesystem.h"
#include "platform/paths.h"
#include "source/sjis.h"

namespace yura {
namespace {

constexpr std::string_view kAnyTarget = "*";
constexpr std::string_view kIconName = "yurahosi.ico";

// The extension without its dot; nothing when it could name more than one
// key or file.
std::optional<std::string> ExtensionOf(std::string_view text) {
  std::string extension(text.starts_with('.') ? text.substr(1) : text);
  for (std::size_t i = 0; i < extension.size(); i += CharLengthAt(extension, i)) {
    const auto c = static_cast<unsigned char>(extension[i]);
    if (c < 0x20 || c == '\\' || c == '/' || c == '*' || c == '?') return std::nullopt;
  }
  if (extension.empty() || extension.size() > kMaxKeyNameBytes - 1) return std::nullopt;
  return extension;
}

TRegistryKey ClassesKey(std::vector<std::string> path) { return {TRegistryRoot::ClassesRoot, std::move(path)}; }

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Writes the default values of the keys, made when missing, in one transaction.
void WriteDefaults(TRegistryState& registry, const std::vector<std::pair<TRegistryKey, std::string>>& values) {
  auto transaction = registry.Store.Begin(true);
  for (const auto& [key, text] : values) {
    const auto id = transaction.FindKey(key, true);
    if (!id || !transaction.WriteValue(*id, {}, {TRegistryType::String, text})) break;
  }
  if (!transaction.Ok() || !transaction.Commit()) RaiseStoreFailure(registry.Store);
}

std::function<void()> Pump(TEngine& engine) {
  return [&engine] { engine.Host().ProcessEvents(); };
}

// 関連付ける (295).
void Associate(TEngine& engine, THashNode& entry) {
  const std::string description = PopTrimmed(engine);
  const std::string application = PopTrimmed(engine);
  const std::string written = PopTrimmed(engine);
  if (application.empty() || written.empty()) return;
  if (!FileExists(application)) RaiseArgumentError(engine, entry, FormatMessage(kMsgApplicationMissing, {application}));
  const std::optional<std::string> extension = ExtensionOf(written);
  if (!extension) RaiseArgumentError(engine, entry);
  const std::string className = *extension + "File";
  TRegistryState& registry = RegistryOf(engine);
  const TRegistryKey extensionKey = ClassesKey({"." + *extension});
  const TRegistryStore::TStatus existing = registry.Store.OpenKey(extensionKey, false);
  if (existing == TRegistryStore::TStatus::Failed) RaiseStoreFailure(registry.Store);
  const std::string_view question =
      existing == TRegistryStore::TStatus::Done ? kQuestionReassociate : kQuestionAssociate;
  if (ConfirmFileAccess(engine.State(), kAnyTarget, FormatMessage(question, {*extension, application}))) return;

  const std::string program = AbsolutePath(application);
  const std::string runtimeFolder(FolderPart(engine.State().Startup.RuntimePath));
  WriteDefaults(registry, {{extensionKey, className},
                           {ClassesKey({className}), description},
                           {ClassesKey({className, "DefaultIcon"}), Quoted(runtimeFolder + std::string(kIconName))},
                           {ClassesKey({className, "shell", "open", "command"}), Quoted(program) + " \"%1\""}});

  TDesktopAssociation desktop{*extension, description, {program}, {}};
  // A script opens through this runtime.
  if (IsScript(program)) desktop.Command = RuntimeArguments(engine, program);
  if (FileExists(program + ".ico")) desktop.Icon = program + ".ico";
  std::string failed;
  if (!InstallDesktopAssociation(desktop, Pump(engine), failed)) engine.Raise(kMsgFileReadWrite, {failed});
}

// 関連付けを削除 (296).
void Dissociate(TEngine& engine, THashNode& entry) {
  const std::string written = PopTrimmed(engine);
  if (written.empty() || written == ".") return;
  const std::optional<std::string> extension = ExtensionOf(written);
  if (!extension) RaiseArgumentError(engine, entry);
  if (ConfirmFileAccess(engine.State(), kAnyTarget, FormatMessage(kQuestionDissociate, {*extension}))) return;
  TRegistryState& registry = RegistryOf(engine);
  {
    auto transaction = registry.Store.Begin(true);
    if (const auto extensionKey = transaction.FindKey(ClassesKey({"." + *extension}), false)) {
      const auto className = transaction.ReadValue(*extensionKey, {});
      transaction.DeleteTree(*extensionKey);
      const auto classNames = className ? KeyNames(className->Data) : std::nullopt;
      if (classNames && !classNames->empty())
        if (const auto classKey = transaction.FindKey(ClassesKey(*classNames), false))
          transaction.DeleteTree(*classKey);
    }
    if (!transaction.Ok() || !transaction.Commit()) RaiseStoreFailure(registry.Store);
  }
  std::string failed;
  if (!RemoveDesktopAssociation(*extension, Pump(engine), failed)) engine.Raise(kMsgFileReadWrite, {failed});
}

}  // namespace

void RegisterAssociationHandlers(TDispatcher& dispatcher) {
  dispatcher.Register(295, Associate);
  dispatcher.Register(296, Dissociate);
}

}  // namespace yura
