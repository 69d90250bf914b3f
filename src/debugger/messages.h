// The texts of the debugger: the debug window's own captions, the messages of
// DEBUG, SHOW and ログる, and the marks of the console form. Quotation marks
// inside the texts are the ones the window shows.
#pragma once

#include <array>
#include <string_view>

namespace yura {

// --- The debug window ---
inline constexpr std::string_view kDebugWindowCaption = "デバッグダイアログ";
inline constexpr std::string_view kDebugLineLabel = "現在の実行行:";
inline constexpr std::string_view kDebugEditorSync = "エディタと同期(&E)";
inline constexpr std::string_view kDebugVariables = "変数";
inline constexpr std::string_view kDebugSearch = "検索";
inline constexpr std::string_view kDebugSearchRun = "実行";
inline constexpr std::string_view kDebugShowSystem = "システム変数を表示";
inline constexpr std::string_view kDebugShowObjects = "GUIオブジェクトも表示";
inline constexpr std::string_view kDebugFrames = "実行制御：";
inline constexpr std::string_view kDebugLevelBefore = "レベル";
inline constexpr std::string_view kDebugLevelAfter = "以上を表示";
inline constexpr std::string_view kDebugContinue = "連続実行(&O)";
inline constexpr std::string_view kDebugStep = "一行毎に実行(&L)";
inline constexpr std::string_view kDebugAbort = "実行中断(&C)";
inline constexpr std::string_view kDebugHelpButton = "？";
inline constexpr std::string_view kDebugHelp =
    "デバッグダイアログ\r\n\r\nこれは、プログラムに不具合が起こったときに、\r\n"
    "プログラムを一行ずつ実行したり、\r\n実行中の変数の値を調べたりするのに便利です。";
// The titles of the variable grid.
inline constexpr std::array<std::string_view, 4> kDebugGridTitles = {"名前", "値", "型", "宣言レベル"};
// The run-control list: the kind names by frame kind 0 to 8, then every other kind.
inline constexpr std::array<std::string_view, 9> kDebugFrameKinds = {
    "もし、ならば", "もし、違えば", "繰り返す", "回", "呼ぶ", "イベント", "反復", "不明", "条件分岐"};
inline constexpr std::string_view kDebugFrameOther = "その他";
// Ends a value the window and the console show cut.
inline constexpr std::string_view kDebugCutMark = "…";

// --- SHOW and _P of a text that names no word: 「text」の内容は、value ---
inline constexpr std::string_view kShowBefore = "「";
inline constexpr std::string_view kShowAfter = "」の内容は、";

// --- ログる ---
// The memo's caption: ログ - "name" (ASCII double quotes).
inline constexpr std::string_view kLogCaptionBefore = "ログ - \"";
inline constexpr std::string_view kLogCaptionAfter = "\"";
// Stands for a line end inside the log until the log is shown.
inline constexpr std::string_view kLogLineMark = "~改行_";

}  // namespace yura
