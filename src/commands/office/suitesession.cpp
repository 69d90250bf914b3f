#include "commands/office/suitesession.h"

#include "commands/office/officemessages.h"
#include "commands/office/officeservices.h"
#include "core/format.h"
#include "engine/engine.h"
#include "platform/clock.h"

namespace yura {
namespace {

// How long one wait for the helper lasts before the windows get their turn.
constexpr int kWaitSlice = 50;

std::string_view ApplicationName(TSuiteApplication application) {
  return application == TSuiteApplication::Spreadsheet ? "Excel" : "Word";
}

std::string_view FirstArgument(const TSuiteRequest& request) {
  return request.Arguments.empty() ? std::string_view() : std::string_view(request.Arguments.front());
}

// The detail of a failed request. The codes that name something name the
// request's first argument (a file, a bookmark, a macro), or its cell;
// "suite" and the others carry the suite's own words.
std::string FailureDetail(const TSuiteReply& reply, TSuiteApplication application, const TSuiteRequest& request) {
  const std::string_view code = reply.ErrorCode;
  if (code == "notrunning") return FormatMessage(kMsgNotRunning, {ApplicationName(application)});
  if (code == "nodocument")
    return std::string(application == TSuiteApplication::Spreadsheet ? kMsgNoWorkbook : kMsgNoDocument);
  if (code == "badcell" && request.Arguments.size() >= 2)
    return FormatMessage(kMsgBadCell, {"(" + request.Arguments[0] + "," + request.Arguments[1] + ")"});
  if (code == "noprinter") return std::string(kMsgNoPrinter);
  if (code == "lost") return std::string(kMsgSuiteLost);
  if (code == "nobookmark") return FormatMessage(kMsgNoBookmark, {FirstArgument(request)});
  if (code == "nomacro") return FormatMessage(kMsgNoMacro, {FirstArgument(request)});
  if (code == "openfailed") return FormatMessage(kMsgOpenFailed, {FirstArgument(request), reply.ErrorDetail});
  if (code == "savefailed") return FormatMessage(kMsgSaveFailed, {FirstArgument(request), reply.ErrorDetail});
  return reply.ErrorDetail;
}

}  // namespace

void RaiseSuiteError(TEngine& engine, TSuiteApplication application, std::string_view detail) {
  engine.Raise(FormatMessage(
      application == TSuiteApplication::Spreadsheet ? kMsgSpreadsheetError : kMsgWordProcessorError, {detail}));
}

TSuiteSession& TSuiteSession::Of(TYuraBase& state) {
  if (!state.Office) state.Office = std::make_unique<TSuiteSession>();
  return static_cast<TSuiteSession&>(*state.Office);
}

void TSuiteSession::EnsureStarted(TEngine& engine, TSuiteApplication application) {
  if (helper_ && helper_->Running()) return;
  helper_.reset();
  TSuiteService& service = engine.Host().Office().Suite();
  if (!service.Installed()) RaiseSuiteError(engine, application, kMsgSuiteNotFound);
  TSuiteStartFailure failure = TSuiteStartFailure::None;
  helper_ = service.Start(engine.State().TempFolder.Path(), failure);
  if (!helper_) {
    RaiseSuiteError(engine, application,
                    failure == TSuiteStartFailure::NotInstalled ? kMsgSuiteNotFound
                    : failure == TSuiteStartFailure::NoBridge   ? kMsgBridgeNotFound
                                                                : kMsgHelperNotStarted);
  }
  const std::optional<TSuiteReply> reply = Exchange(engine, application, {"launch", {}}, limits_.LaunchMilliseconds);
  if (reply && !reply->Ok) {
    helper_.reset();
    RaiseSuiteError(engine, application, FormatMessage(kMsgSuiteNotStarted, {reply->ErrorDetail}));
  }
}

void TSuiteSession::RequireRunning(TEngine& engine, TSuiteApplication application) {
  if (helper_ && helper_->Running()) return;
  helper_.reset();
  if (!engine.Host().Office().Suite().Installed()) RaiseSuiteError(engine, application, kMsgSuiteNotFound);
  RaiseSuiteError(engine, application, FormatMessage(kMsgNotRunning, {ApplicationName(application)}));
}

std::optional<TSuiteReply> TSuiteSession::Call(TEngine& engine, TSuiteApplication application, TSuiteRequest request) {
  RequireRunning(engine, application);
  std::optional<TSuiteReply> reply = Exchange(engine, application, request, limits_.CallMilliseconds);
  if (reply && !reply->Ok) RaiseSuiteError(engine, application, FailureDetail(*reply, application, request));
  return reply;
}

std::optional<TSuiteReply> TSuiteSession::Exchange(TEngine& engine, TSuiteApplication application,
                                                   const TSuiteRequest& request, std::uint32_t limit) {
  if (!helper_->Send(request)) {
    helper_.reset();
    RaiseSuiteError(engine, application, kMsgSuiteLost);
  }
  const std::uint64_t deadline = MonotonicMilliseconds() + limit;
  for (;;) {
    if (std::optional<TSuiteReply> reply = helper_->Receive(kWaitSlice)) return reply;
    if (!helper_->Running()) {
      helper_.reset();
      RaiseSuiteError(engine, application, kMsgSuiteLost);
    }
    engine.Host().ProcessEvents();
    if (engine.State().StopRequested) {
      helper_.reset();
      return std::nullopt;
    }
    // A suite that hangs is ended with its helper, so that the script goes on.
    if (MonotonicMilliseconds() >= deadline) {
      helper_.reset();
      RaiseSuiteError(engine, application, kMsgSuiteTimeout);
    }
  }
}

}  // namespace yura
