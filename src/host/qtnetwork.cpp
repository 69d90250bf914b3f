#include "host/qtnetwork.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QHostInfo>
#include <QWidget>
#include <netdb.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "host/dialogwindows.h"
#include "host/dnssd.h"
#include "host/qtsockets.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/console.h"
#include "platform/qtext.h"

namespace yura {
namespace {

constexpr std::uint32_t kWaitSliceMs = 5;

void KeepResponsive() {
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  SleepMilliseconds(kWaitSliceMs);
}

}  // namespace

TQtNetwork::TQtNetwork(bool console) : console_(console), root_(std::make_unique<QObject>()) {
  terminal_ = console_ && isatty(STDERR_FILENO) != 0;
}

TQtNetwork::~TQtNetwork() = default;

// --- The progress window ---

void TQtNetwork::ShowProgress(std::string_view sjisMessage, std::function<void()> stop) {
  progressMessage_ = std::string(sjisMessage);
  progressPercent_ = 0;
  progressShown_ = true;
  if (console_) {
    WriteProgressLine();
    return;
  }
  if (!window_) window_ = std::make_unique<TfrmProg>(owner_.data());
  window_->SetStopAction(std::move(stop));
  window_->SetPosition(0);
  window_->SetMessage(ToQString(sjisMessage));
  window_->show();
}

void TQtNetwork::SetProgressMessage(std::string_view sjisMessage) {
  progressMessage_ = std::string(sjisMessage);
  if (console_) {
    WriteProgressLine();
  } else if (window_) {
    window_->SetMessage(ToQString(sjisMessage));
  }
}

void TQtNetwork::SetProgressPosition(int percent) {
  progressPercent_ = std::clamp(percent, 0, 100);
  if (console_) {
    WriteProgressLine();
  } else if (window_) {
    window_->SetPosition(progressPercent_);
  }
}

void TQtNetwork::CloseProgress() {
  if (!progressShown_) return;
  progressShown_ = false;
  if (console_) {
    if (terminal_) WriteConsoleText(TConsoleStream::Error, "", true);
    return;
  }
  if (window_) {
    window_->SetStopAction(nullptr);
    window_->hide();
  }
}

void TQtNetwork::WriteProgressLine() {
  // Only a person watching a terminal sees it; redirected error streams stay clean.
  if (!terminal_ || !progressShown_) return;
  const std::string line = "\x1b[2K\r" + progressMessage_ + " " + std::to_string(progressPercent_) + "%";
  WriteConsoleText(TConsoleStream::Error, line, false);
}

// --- TCP ---

std::unique_ptr<TTcpConnection> TQtNetwork::CreateTcpClient() { return MakeQtTcpConnection(root_.get(), nullptr); }

std::unique_ptr<TTcpServer> TQtNetwork::CreateTcpServer(
    std::function<void(std::unique_ptr<TTcpConnection>)> accepted) {
  return MakeQtTcpServer(root_.get(), std::move(accepted));
}

std::optional<std::uint16_t> TQtNetwork::ServicePort(std::string_view name) {
  const std::string service(name);
  servent entry{};
  servent* found = nullptr;
  char buffer[1024];
  if (getservbyname_r(service.c_str(), "tcp", &entry, buffer, sizeof buffer, &found) != 0 || found == nullptr)
    return std::nullopt;
  return static_cast<std::uint16_t>(ntohs(static_cast<std::uint16_t>(found->s_port)));
}

// --- Names ---

std::string TQtNetwork::LoginName() {
  passwd entry{};
  passwd* found = nullptr;
  char buffer[4096];
  if (getpwuid_r(geteuid(), &entry, buffer, sizeof buffer, &found) == 0 && found != nullptr && found->pw_name != nullptr)
    return Utf8ToSjis(found->pw_name);
  for (const char* variable : {"LOGNAME", "USER"})
    if (const char* value = std::getenv(variable); value != nullptr && *value != '\0') return Utf8ToSjis(value);
  return {};
}

std::string TQtNetwork::ComputerName() { return FromQString(QHostInfo::localHostName()); }

std::optional<std::string> TQtNetwork::FirstIPv4(std::string_view sjisHost, int timeoutMs) {
  const QString host = sjisHost.empty() ? QHostInfo::localHostName() : ToQString(sjisHost);
  bool done = false;
  std::optional<std::string> address;
  QObject receiver;
  const int lookup = QHostInfo::lookupHost(host, &receiver, [&](const QHostInfo& info) {
    done = true;
    for (const QHostAddress& candidate : info.addresses()) {
      bool isIPv4 = false;
      const quint32 ipv4 = candidate.toIPv4Address(&isIPv4);
      if (isIPv4) {
        address = FromQString(QHostAddress(ipv4).toString());
        break;
      }
    }
  });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!done && std::chrono::steady_clock::now() < deadline) KeepResponsive();
  if (!done) QHostInfo::abortHostLookup(lookup);
  return address;
}

std::vector<std::string> TQtNetwork::AnnouncedComputers(std::string_view sjisDomain, int timeoutMs) {
  std::vector<std::string> names;
  for (const std::string& name :
       BrowseAnnouncedHosts(SjisToUtf8(sjisDomain), timeoutMs, [] { QCoreApplication::processEvents(); }))
    names.push_back(Utf8ToSjis(name));
  return names;
}

}  // namespace yura
