// What the office and database commands ask of the program around the
// engine: the databases (Qt SQL in the desktop program) and the office suite
// (a helper process that drives LibreOffice). The host hands them out.
#pragma once

namespace yura {

class TDatabaseService;
class TSuiteService;

class TOfficeServices {
 public:
  virtual ~TOfficeServices() = default;
  virtual TDatabaseService& Database() = 0;
  virtual TSuiteService& Suite() = 0;
};

}  // namespace yura
