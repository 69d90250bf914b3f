// What the spreadsheet and the word-processor commands share: starting the
// application, opening and saving documents, and reading a reply.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "commands/office/suitesession.h"

namespace yura {

// Starts the suite when it does not run yet, then the application (`operation`
// makes its new document).
void StartApplication(TEngine& engine, TSuiteApplication application, std::string_view operation);
// Pops the file name; the file must exist.
void OpenDocument(TEngine& engine, TSuiteApplication application, std::string_view operation);
// Pops the file name; the file access guard is asked first. `format` is
// passed on (empty: by the extension).
void SaveDocument(TEngine& engine, TSuiteApplication application, std::string_view operation, std::string_view format);
// One request of the run's suite session.
std::optional<TSuiteReply> CallSuite(TEngine& engine, TSuiteApplication application, TSuiteRequest request);
// A reply's result as a script text (numbers in the language's form).
std::string ReplyText(const TSuiteReply& reply);

}  // namespace yura
