// The network service of the desktop program: Qt sockets and servers, the
// progress window (a line on a terminal's standard error in console mode),
// the login and computer names, the resolver and the computers announced
// by DNS-SD.
#pragma once

#include <QObject>
#include <QPointer>
#include <memory>

#include "commands/network/netservice.h"

class QWidget;

namespace yura {

class TfrmProg;

class TQtNetwork final : public TNetworkService {
 public:
  explicit TQtNetwork(bool console);
  ~TQtNetwork() override;

  // The window that owns the progress window.
  void SetOwner(QWidget* owner) { owner_ = owner; }

  void ShowProgress(std::string_view sjisMessage, std::function<void()> stop) override;
  void SetProgressMessage(std::string_view sjisMessage) override;
  void SetProgressPosition(int percent) override;
  void CloseProgress() override;

  std::unique_ptr<TTcpConnection> CreateTcpClient() override;
  std::unique_ptr<TTcpServer> CreateTcpServer(std::function<void(std::unique_ptr<TTcpConnection>)> accepted) override;
  std::optional<std::uint16_t> ServicePort(std::string_view name) override;

  std::string LoginName() override;
  std::string ComputerName() override;
  std::optional<std::string> FirstIPv4(std::string_view sjisHost, int timeoutMs) override;
  std::vector<std::string> AnnouncedComputers(std::string_view sjisDomain, int timeoutMs) override;

 private:
  void WriteProgressLine();

  bool console_;
  bool terminal_ = false;  // console mode with standard error on a terminal
  // Sockets and servers live under this object, so that the ones still
  // closing when the program ends go with it.
  std::unique_ptr<QObject> root_;
  QPointer<QWidget> owner_;
  std::unique_ptr<TfrmProg> window_;
  std::string progressMessage_;
  int progressPercent_ = 0;
  bool progressShown_ = false;
};

}  // namespace yura
