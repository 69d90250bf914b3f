#include "host/qtsockets.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include "platform/qtext.h"

namespace yura {
namespace {

// Qt keeps at most this much unread; beyond it the peer waits (TCP flow
// control) until the family reads again.
constexpr qint64 kReadBufferBytes = 1024 * 1024;
// A connection dropped while its last bytes still go out is aborted after
// this long.
constexpr int kLingerMs = 30000;

// The numbers scripts know for socket errors (those of the platform the
// language comes from).
int LanguageErrorCode(QAbstractSocket::SocketError error) {
  switch (error) {
    case QAbstractSocket::ConnectionRefusedError: return 10061;
    case QAbstractSocket::HostNotFoundError: return 11001;
    case QAbstractSocket::SocketAccessError: return 10013;
    case QAbstractSocket::SocketResourceError: return 10055;
    case QAbstractSocket::SocketTimeoutError: return 10060;
    case QAbstractSocket::NetworkError: return 10065;
    case QAbstractSocket::AddressInUseError: return 10048;
    case QAbstractSocket::SocketAddressNotAvailableError: return 10049;
    case QAbstractSocket::UnsupportedSocketOperationError: return 10045;
    case QAbstractSocket::RemoteHostClosedError: return 10054;
    default: return 10053;
  }
}

// The handlers of one socket and whether its owner still wants them. Queued
// notifications hold it, so one that arrives after the owner let go finds
// nobody to tell.
struct TLink {
  TTcpHandlers Handlers;
  bool Alive = true;
};

template <typename Call>
void Notify(const std::shared_ptr<TLink>& link, Call call) {
  if (!link->Alive) return;
  try {
    call(link->Handlers);
  } catch (...) {
    // Nothing may cross the event loop; script errors were handled inside.
  }
}

class TQtTcpConnection final : public TTcpConnection {
 public:
  TQtTcpConnection(QObject* root, QTcpSocket* socket) : link_(std::make_shared<TLink>()) {
    if (socket == nullptr) socket = new QTcpSocket(root);
    socket->setParent(root);
    socket_ = socket;
    socket->setReadBufferSize(kReadBufferBytes);
    const std::shared_ptr<TLink> link = link_;
    // Every notification comes from the event loop, never from inside a call
    // of the family: a handler may drop this very connection.
    QObject::connect(
        socket, &QTcpSocket::connected, socket,
        [link] { Notify(link, [](TTcpHandlers& h) { if (h.Connected) h.Connected(); }); }, Qt::QueuedConnection);
    QObject::connect(
        socket, &QTcpSocket::disconnected, socket,
        [link] { Notify(link, [](TTcpHandlers& h) { if (h.Disconnected) h.Disconnected(); }); },
        Qt::QueuedConnection);
    QObject::connect(
        socket, &QTcpSocket::readyRead, socket,
        [link] { Notify(link, [](TTcpHandlers& h) { if (h.DataArrived) h.DataArrived(); }); }, Qt::QueuedConnection);
    QObject::connect(
        socket, &QTcpSocket::errorOccurred, socket,
        [link](QAbstractSocket::SocketError error) {
          // A peer that closes is a disconnection, not an error.
          if (error == QAbstractSocket::RemoteHostClosedError) return;
          const int code = LanguageErrorCode(error);
          Notify(link, [code](TTcpHandlers& h) { if (h.Error) h.Error(code); });
        },
        Qt::QueuedConnection);
  }

  ~TQtTcpConnection() override {
    link_->Alive = false;
    QTcpSocket* socket = socket_.data();
    if (socket == nullptr) return;
    // The bytes already queued still go out; the socket goes when it is closed.
    socket->disconnectFromHost();
    if (socket->state() == QAbstractSocket::UnconnectedState) {
      socket->deleteLater();
      return;
    }
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    QTimer::singleShot(kLingerMs, socket, [socket] {
      socket->abort();
      socket->deleteLater();
    });
  }

  void SetHandlers(TTcpHandlers handlers) override {
    link_->Handlers = std::move(handlers);
    // Bytes that came before anybody listened are announced now.
    ResumeReading();
  }

  void Connect(const std::string& host, std::uint16_t port) override {
    if (socket_) socket_->connectToHost(ToQString(host), port);
  }

  TState State() const override {
    if (!socket_) return TState::Unconnected;
    switch (socket_->state()) {
      case QAbstractSocket::HostLookupState:
      case QAbstractSocket::ConnectingState: return TState::Connecting;
      case QAbstractSocket::ConnectedState: return TState::Connected;
      case QAbstractSocket::ClosingState: return TState::Closing;
      default: return TState::Unconnected;
    }
  }

  std::string PeerAddress() const override {
    if (!socket_) return {};
    const QHostAddress address = socket_->peerAddress();
    bool isIPv4 = false;
    const quint32 ipv4 = address.toIPv4Address(&isIPv4);
    return FromQString(isIPv4 ? QHostAddress(ipv4).toString() : address.toString());
  }

  bool Send(std::string_view bytes, std::string& reason) override {
    if (!socket_ || socket_->state() != QAbstractSocket::ConnectedState) {
      reason = socket_ ? FromQString(socket_->errorString()) : std::string();
      return false;
    }
    if (socket_->write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
      reason = FromQString(socket_->errorString());
      return false;
    }
    socket_->flush();
    return true;
  }

  std::string Read(std::size_t maximum) override {
    if (!socket_) return {};
    const QByteArray data = socket_->read(static_cast<qint64>(maximum));
    return std::string(data.constData(), static_cast<std::size_t>(data.size()));
  }

  std::size_t Available() const override {
    return socket_ ? static_cast<std::size_t>(socket_->bytesAvailable()) : 0;
  }

  void ResumeReading() override {
    if (!socket_) return;
    const std::shared_ptr<TLink> link = link_;
    QPointer<QTcpSocket> socket = socket_;
    QTimer::singleShot(0, socket_.data(), [link, socket] {
      if (socket && socket->bytesAvailable() > 0)
        Notify(link, [](TTcpHandlers& h) { if (h.DataArrived) h.DataArrived(); });
    });
  }

  void Disconnect() override {
    if (socket_) socket_->disconnectFromHost();
  }

  void Abort() override {
    if (socket_) socket_->abort();
  }

 private:
  std::shared_ptr<TLink> link_;
  QPointer<QTcpSocket> socket_;
};

class TQtTcpServer final : public TTcpServer {
 public:
  TQtTcpServer(QObject* root, std::function<void(std::unique_ptr<TTcpConnection>)> accepted)
      : alive_(std::make_shared<bool>(true)), server_(new QTcpServer(root)) {
    QObject* parent = root;
    QPointer<QTcpServer> server = server_;
    const std::shared_ptr<bool> alive = alive_;
    auto take = std::make_shared<std::function<void(std::unique_ptr<TTcpConnection>)>>(std::move(accepted));
    QObject::connect(
        server_, &QTcpServer::newConnection, server_,
        [server, alive, take, parent] {
          while (*alive && server && server->hasPendingConnections()) {
            QTcpSocket* socket = server->nextPendingConnection();
            if (socket == nullptr) break;
            try {
              (*take)(MakeQtTcpConnection(parent, socket));
            } catch (...) {
              // Nothing may cross the event loop.
            }
          }
        },
        Qt::QueuedConnection);
  }

  ~TQtTcpServer() override {
    *alive_ = false;
    if (server_) {
      server_->close();
      server_->deleteLater();
    }
  }

  bool Listen(std::uint16_t port, std::string& reason) override {
    if (!server_) return false;
    if (server_->listen(QHostAddress::Any, port)) return true;
    reason = FromQString(server_->errorString());
    return false;
  }

  bool Listening() const override { return server_ && server_->isListening(); }

  void Close() override {
    if (server_) server_->close();
  }

 private:
  std::shared_ptr<bool> alive_;
  QPointer<QTcpServer> server_;
};

}  // namespace

std::unique_ptr<TTcpConnection> MakeQtTcpConnection(QObject* root, QTcpSocket* socket) {
  return std::make_unique<TQtTcpConnection>(root, socket);
}

std::unique_ptr<TTcpServer> MakeQtTcpServer(QObject* root,
                                            std::function<void(std::unique_ptr<TTcpConnection>)> accepted) {
  return std::make_unique<TQtTcpServer>(root, std::move(accepted));
}

}  // namespace yura
