// The office services of the desktop program: Qt SQL for the databases, the
// LibreOffice helper for the spreadsheet and the word processor.
#pragma once

#include "commands/database/qt/qtsqlservice.h"
#include "commands/office/officeservices.h"
#include "commands/office/qt/qtsuiteservice.h"

namespace yura {

class TQtOfficeServices final : public TOfficeServices {
 public:
  TDatabaseService& Database() override { return database_; }
  TSuiteService& Suite() override { return suite_; }

 private:
  TQtSqlService database_;
  TQtSuiteService suite_;
};

}  // namespace yura
