// The office suite as the spreadsheet and word-processor commands see it: a
// helper process, one per run, that drives the suite and answers one request
// at a time. Requests and replies carry script texts (Shift_JIS); the
// implementation converts at its own boundary.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace yura {

struct TSuiteRequest {
  std::string Operation;  // "calc.set", "word.insert", ...
  std::vector<std::string> Arguments;
};

struct TSuiteReply {
  bool Ok = false;
  // A result: a text, or a number.
  std::string Text;
  std::optional<double> Number;
  // A failure: what went wrong ("notrunning", "nodocument", "nobookmark",
  // "nomacro", "openfailed", "savefailed", "badcell", "noprinter", "lost",
  // "nostart", "suite") and the suite's own words about it.
  std::string ErrorCode;
  std::string ErrorDetail;
};

class TSuiteHelper {
 public:
  // Ends the helper and the suite it started, waiting a bounded time.
  virtual ~TSuiteHelper() = default;
  // False when the helper is gone.
  virtual bool Send(const TSuiteRequest& request) = 0;
  // The reply to the request sent last, waiting at most `milliseconds`;
  // nothing while none has come.
  virtual std::optional<TSuiteReply> Receive(int milliseconds) = 0;
  virtual bool Running() = 0;
};

enum class TSuiteStartFailure {
  None,
  NotInstalled,  // no office suite on this machine
  NoBridge,      // the suite is there, its Python bridge is not
  NoHelper,      // the helper process could not be started
};

class TSuiteService {
 public:
  virtual ~TSuiteService() = default;
  // Whether the office suite is installed (looked up once).
  virtual bool Installed() = 0;
  // Starts the helper; its files (the suite's private profile) go into the
  // run's private folder. Nothing, with the reason, when it cannot start.
  virtual std::unique_ptr<TSuiteHelper> Start(std::string_view sjisPrivateFolder, TSuiteStartFailure& failure) = 0;
};

}  // namespace yura
