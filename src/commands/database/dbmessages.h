// The messages of the database commands.
#pragma once

#include <string_view>

namespace yura {

// Every failure of a database command: this text, then the failure's message.
inline constexpr std::string_view kMsgDatabaseError = "ADOデータベースのエラー。";

inline constexpr std::string_view kMsgNotConnected = "データベースに接続していません。";
inline constexpr std::string_view kMsgNoResultSet = "問い合わせの結果がありません。";
inline constexpr std::string_view kMsgNoCurrentRecord =
    "現在のレコードがありません。先頭より前か最後より後からは、その向きへ移動できません。";
inline constexpr std::string_view kMsgFieldIndex = "フィールドの番号\"%s\"は、範囲外です。";
inline constexpr std::string_view kMsgMalformedConnection = "接続文字列の形式に誤りがあります。";
inline constexpr std::string_view kMsgNoDataSource = "データソースが指定されていません。";
inline constexpr std::string_view kMsgNoDatabaseFile = "データベースのファイル\"%s\"が見つかりません。";
inline constexpr std::string_view kMsgNotDatabaseFile = "ファイル\"%s\"は、データベースのファイルではありません。";
inline constexpr std::string_view kMsgUseOdbc =
    "プロバイダ\"%s\"は、この環境では使えません。ODBCのドライバを入れて、DSN=またはDriver=の接続文字列で接続してください。";
inline constexpr std::string_view kMsgMissingQtDriver =
    "データベースのドライバ%sがありません。Debianのパッケージ%sを入れてください。";
inline constexpr std::string_view kMsgMissingOdbcDriver =
    "ODBCのドライバが読み込めません。Debianのパッケージ%sを入れてください。(%s)";
inline constexpr std::string_view kMsgBadPort = "ポート番号\"%s\"に誤りがあります。";

// The questions of the file access guard.
inline constexpr std::string_view kQuestionCreateDatabase = "データベース\"%s\"を作ります。";
inline constexpr std::string_view kQuestionWriteDatabase = "データベース\"%s\"へ書き込みます。";

// The Debian packages named when a piece is missing.
inline constexpr std::string_view kPackageSqliteDriver = "libqt6sql6-sqlite";
inline constexpr std::string_view kPackageOdbcDriver = "libqt6sql6-odbc";
inline constexpr std::string_view kPackagePostgresDriver = "libqt6sql6-psql";
inline constexpr std::string_view kPackageAccessOdbc = "odbc-mdbtools";

}  // namespace yura
