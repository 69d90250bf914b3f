// The messages of the spreadsheet and word-processor commands.
#pragma once

#include <string_view>

namespace yura {

// Every failure of a command: the application's frame with the detail.
inline constexpr std::string_view kMsgSpreadsheetError = "Excelのエラー。%s";
inline constexpr std::string_view kMsgWordProcessorError = "Wordのエラー。%s";

// The details.
inline constexpr std::string_view kMsgSuiteNotFound = "LibreOfficeが見つかりません。";
inline constexpr std::string_view kMsgBridgeNotFound =
    "LibreOfficeのPythonブリッジが見つかりません。Debianのパッケージpython3-unoを入れてください。";
inline constexpr std::string_view kMsgHelperNotStarted = "LibreOfficeを操作するためのpython3を起動できません。";
inline constexpr std::string_view kMsgSuiteNotStarted = "LibreOfficeを起動できません。%s";
inline constexpr std::string_view kMsgSuiteTimeout = "LibreOfficeが応答しません。";
inline constexpr std::string_view kMsgSuiteLost = "LibreOfficeとの接続が切れました。";
inline constexpr std::string_view kMsgNoWorkbook =
    "ブックがありません。先にエクセル起動かエクセル開くを実行してください。";
inline constexpr std::string_view kMsgNoDocument = "文書がありません。先にワード起動かワード開くを実行してください。";
inline constexpr std::string_view kMsgNotRunning = "%sが起動していません。";
inline constexpr std::string_view kMsgBadCell = "セル\"%s\"は、範囲外です。";
inline constexpr std::string_view kMsgBadCellText = "座標の指定エラー。\"%s\"";
inline constexpr std::string_view kMsgNoBookmark = "ブックマーク\"%s\"が見つかりません。";
inline constexpr std::string_view kMsgNoMacro = "マクロ\"%s\"が見つかりません。";
inline constexpr std::string_view kMsgOpenFailed = "ファイル\"%s\"を開けません。%s";
inline constexpr std::string_view kMsgSaveFailed = "ファイル\"%s\"へ保存できません。%s";
inline constexpr std::string_view kMsgNoPrinter = "プリンタがありません。";
inline constexpr std::string_view kMsgWordUndefined = "単語\"%s\"は、定義されていません。";

// The question of the file access guard.
inline constexpr std::string_view kQuestionSaveDocument = "\"%s\"へ保存します。";

}  // namespace yura
