// The texts of the network commands: errors, progress lines, the fields of a
// received mail and the states of the TCP sockets.
#pragma once

#include <string_view>

namespace yura::netmsg {

// --- Sending mail (メール送信) ---
inline constexpr std::string_view kSendError = "メールの送信エラー。%s";
inline constexpr std::string_view kNoTransferLibrary = "通信ライブラリ(libcurl.so.4)が読み込めません。";
inline constexpr std::string_view kNoHost = "ホスト名が未設定です。";
inline constexpr std::string_view kNoRecipient = "送信先が未設定です。";
inline constexpr std::string_view kNoBody = "本文が未設定です。";
inline constexpr std::string_view kNoAttachment = "添付ファイル\"%s\"がありません。";
inline constexpr std::string_view kBuildFailed = "メールのデコードに失敗";
inline constexpr std::string_view kConnectingToServer = "サーバーに接続中";
inline constexpr std::string_view kConnectFailed = "接続に失敗";
inline constexpr std::string_view kSendingMail = "メール送信";
inline constexpr std::string_view kSendFailed = "送信に失敗。";
inline constexpr std::string_view kSendDone = "完了(^v^)Y";
inline constexpr std::string_view kMailerName = "日本語プログラム言語「ゆらほし」";

// --- Receiving mail (メール受信) ---
inline constexpr std::string_view kReceiveError = "メールの受信エラー。%s";
inline constexpr std::string_view kNoMailFolder = "メール受信用フォルダが作成できません。";
inline constexpr std::string_view kNoUserId = "ユーザーＩＤが未設定です。";
inline constexpr std::string_view kNoPassword = "パスワードが未設定です。";
inline constexpr std::string_view kReceiveConnecting = "メールの受信：ホストに接続中";
inline constexpr std::string_view kReceiveCount = "メールの受信：%s 通のメール";
inline constexpr std::string_view kReceivingOne = "%s/%s番目のメールを受信中";
inline constexpr std::string_view kReceiveFailed = "メールの受信に失敗しました。";
inline constexpr std::string_view kReceiveOneFailed = "%s番のメール受信に失敗しました。";
inline constexpr std::string_view kFieldReplyTo = "返信先:";
inline constexpr std::string_view kFieldFrom = "送信者:";
inline constexpr std::string_view kFieldTo = "受信者:";
inline constexpr std::string_view kFieldDate = "日時:";
inline constexpr std::string_view kFieldSubject = "件名:";
inline constexpr std::string_view kFieldAttachment = "添付ファイル:";
inline constexpr std::string_view kFieldBody = "本文:";

// --- FTP ---
inline constexpr std::string_view kFtpNotConnected = "FTPで接続が確立されていません。";
inline constexpr std::string_view kFtpError = "FTPのエラー。%s";
inline constexpr std::string_view kFtpConnectFailed = "接続に失敗。";
inline constexpr std::string_view kFtpFolderUpload = "フォルダをアップすることは出来ません。";
inline constexpr std::string_view kFtpUploading = "%sをアップロード中";
inline constexpr std::string_view kFtpUploadFailed = "\"%s\"へのFTPアップロードに失敗";
inline constexpr std::string_view kFtpUploadingInFolder = "\"%s\"をアップ中.";
inline constexpr std::string_view kFtpDownloading = "%sをダウンロード中";
inline constexpr std::string_view kFtpDownloadFailed = "\"%s\"へのFTPダウンロードに失敗";
inline constexpr std::string_view kFtpChangingFolder = "%s へFTPフォルダ変更";
inline constexpr std::string_view kFtpChangeFolderFailed = "\"%s\"へのFTPフォルダ変更に失敗";
inline constexpr std::string_view kFtpMakingFolder = "%s へFTPフォルダ作成";
inline constexpr std::string_view kFtpMakeFolderFailed = "\"%s\"へのFTPフォルダ作成に失敗。";
inline constexpr std::string_view kFtpDeletingFile = "%s のFTPファイル削除";
inline constexpr std::string_view kFtpDeleteFileFailed = "\"%s\"のFTPファイル削除に失敗";
inline constexpr std::string_view kFtpDeletingFolder = "%s へFTPフォルダ削除";
inline constexpr std::string_view kFtpDeleteFolderFailed = "\"%s\"へのFTPフォルダ削除に失敗";
inline constexpr std::string_view kFtpRenaming = "%sをファイル名変更中";
inline constexpr std::string_view kFtpRenameFailed = "\"%s\"へのFTPファイル名変更に失敗";
inline constexpr std::string_view kFtpChangingAttributes = "%s のFTPファイル属性変更";
inline constexpr std::string_view kFtpAttributesFailed = "\"%s\" のFTPファイル属性変更に失敗";
inline constexpr std::string_view kFtpToParent = "FTP親ディレクトリに移動";
inline constexpr std::string_view kFtpToParentFailed = "FTP親ディレクトリに移動に失敗";
inline constexpr std::string_view kFtpListingFiles = "\"%s\" のファイル一覧を取得中";
inline constexpr std::string_view kFtpListingFolders = "\"%s\" のディレクトリ一覧を取得中";
inline constexpr std::string_view kFtpReadingInfo = "\"%s\" の情報を取得中";

// --- HTTP ---
inline constexpr std::string_view kHttpDownloading = "\"%s\" よりHTTPデータ取得中";
inline constexpr std::string_view kHttpDownloadFailed = "\"%s\"からのダウンロードに失敗";
inline constexpr std::string_view kHttpPosting = "\"%s\" よりHTTPポスト中";
inline constexpr std::string_view kHttpPostFailed = "\"%s\"へのHTTPポストに失敗。%s";
inline constexpr std::string_view kHttpStatus = "HTTP %s";

// --- Transfers ---
inline constexpr std::string_view kStopped = "中止しました。";
inline constexpr std::string_view kTimedOut = "タイムアウトしました。";
inline constexpr std::string_view kNoTemporaryFile = "一時ファイルが作成できません。";

// --- Saving what was fetched (the file access guard's questions) ---
inline constexpr std::string_view kQuestionSave = "\"%s\"へ保存します。";
inline constexpr std::string_view kQuestionMakeFolder = "\"%s\" にフォルダを作成します。";

// --- TCP ---
inline constexpr std::string_view kStateConnecting = "接続準備中";
inline constexpr std::string_view kStateConnected = "接続中";
inline constexpr std::string_view kStateUnconnected = "未接続";
inline constexpr std::string_view kStateDisconnected = "切断";
inline constexpr std::string_view kStateStarting = "起動準備中";
inline constexpr std::string_view kStateListening = "起動中";
inline constexpr std::string_view kStateStopped = "停止中";
inline constexpr std::string_view kStateError = "エラー";
inline constexpr std::string_view kTimeUp = "タイムアップ";
inline constexpr std::string_view kNoConnectTarget = "\"%s\"命令の引数に誤りがあります。接続先が設定されていません";
inline constexpr std::string_view kConnectError = "TCP/IPのエラー。サーバー\"%s\"へ接続できませんでした。";
inline constexpr std::string_view kTcpSendFailed = "サーバーへの送信に失敗。";
inline constexpr std::string_view kTcpNotConnected = "接続されていません。";
inline constexpr std::string_view kServerStartFailed = "TCP/IPサーバーの起動に失敗。";
inline constexpr std::string_view kNoPeer = "TCP/IPのエラー。相手先が設定されていません";
inline constexpr std::string_view kServerInactive = "TCP/IPのエラー。サーバーがアクティブではありません。";
inline constexpr std::string_view kNoPeerArgument = "\"%s\"命令の引数に誤りがあります。相手先が設定されていません";
inline constexpr std::string_view kUndefinedLabel = "未定義のラベル\"%s\"に、ジャンプしようとしました。";

// --- Names ---
inline constexpr std::string_view kNoAddress = "(N/A)";

}  // namespace yura::netmsg
