// The office suite of the desktop program: LibreOffice, driven by the helper
// script (unohelper.py) that runs under a Python with LibreOffice's UNO
// bridge. The suite is looked for at $YURAHOSI_SOFFICE when that is set
// (an empty value means none), else as soffice or libreoffice on the PATH,
// in /usr/lib/libreoffice/program and in /opt/libreoffice*/program.
#pragma once

#include <QString>
#include <optional>

#include "commands/office/suiteservice.h"

namespace yura {

class TQtSuiteService final : public TSuiteService {
 public:
  bool Installed() override;
  std::unique_ptr<TSuiteHelper> Start(std::string_view sjisPrivateFolder, TSuiteStartFailure& failure) override;

 private:
  const QString& SuiteProgram();
  std::optional<QString> suiteProgram_;
};

}  // namespace yura
