#include "commands/office/officecommands.h"

#include "commands/office/officemessages.h"
#include "core/format.h"
#include "engine/engine.h"
#include "guard/fileguard.h"
#include "platform/filesystem.h"
#include "platform/paths.h"

namespace yura {

void StartApplication(TEngine& engine, TSuiteApplication application, std::string_view operation) {
  TSuiteSession& session = TSuiteSession::Of(engine.State());
  session.EnsureStarted(engine, application);
  session.Call(engine, application, {std::string(operation), {}});
}

void OpenDocument(TEngine& engine, TSuiteApplication application, std::string_view operation) {
  const std::string name = engine.PopValue();
  TSuiteSession& session = TSuiteSession::Of(engine.State());
  session.RequireRunning(engine, application);
  std::string path = AbsolutePath(name);
  if (!FileExists(path)) RaiseSuiteError(engine, application, FormatMessage(kMsgNoFile, {name}));
  session.Call(engine, application, {std::string(operation), {std::move(path)}});
}

void SaveDocument(TEngine& engine, TSuiteApplication application, std::string_view operation, std::string_view format) {
  const std::string name = engine.PopValue();
  TSuiteSession& session = TSuiteSession::Of(engine.State());
  session.RequireRunning(engine, application);
  if (ConfirmFileAccess(engine.State(), name, FormatMessage(kQuestionSaveDocument, {name}))) return;
  session.Call(engine, application, {std::string(operation), {AbsolutePath(name), std::string(format)}});
}

std::optional<TSuiteReply> CallSuite(TEngine& engine, TSuiteApplication application, TSuiteRequest request) {
  return TSuiteSession::Of(engine.State()).Call(engine, application, std::move(request));
}

std::string ReplyText(const TSuiteReply& reply) {
  return reply.Number ? NumberText(static_cast<TNumber>(*reply.Number)) : reply.Text;
}

}  // namespace yura
