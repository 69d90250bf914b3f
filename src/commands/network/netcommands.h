// The handler registration of the network family's parts.
#pragma once

namespace yura {

class TDispatcher;

void RegisterMailSendHandlers(TDispatcher& dispatcher);     // メール送信
void RegisterMailReceiveHandlers(TDispatcher& dispatcher);  // メール受信
void RegisterFtpHandlers(TDispatcher& dispatcher);          // the FTP commands
void RegisterHttpHandlers(TDispatcher& dispatcher);         // HTTPダウンロード, HTTPポスト
void RegisterTcpClientHandlers(TDispatcher& dispatcher);    // TCP接続 ... TCP受信処理設定
void RegisterTcpServerHandlers(TDispatcher& dispatcher);    // TCPサーバー...
void RegisterIdentityHandlers(TDispatcher& dispatcher);     // names, addresses, the neighbourhood

}  // namespace yura
