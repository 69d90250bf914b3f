// TCP connections and servers of the network commands on Qt sockets.
#pragma once

#include <functional>
#include <memory>

#include "commands/network/netservice.h"

class QObject;
class QTcpSocket;

namespace yura {

// A new client socket (`socket` null) or an accepted one, made a child of
// `root`.
std::unique_ptr<TTcpConnection> MakeQtTcpConnection(QObject* root, QTcpSocket* socket);
std::unique_ptr<TTcpServer> MakeQtTcpServer(QObject* root,
                                            std::function<void(std::unique_ptr<TTcpConnection>)> accepted);

}  // namespace yura
