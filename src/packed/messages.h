// The messages of the start-up walk and of the packed-script container.
#pragma once

#include <string_view>

#include "core/format.h"

namespace yura {

inline constexpr std::string_view kMsgStartupUnreadable = "起動ファイル「%s」が読込めません。";
inline constexpr std::string_view kMsgBrokenProgramFile = "指定されたプログラムファイルは壊れています。";
inline constexpr std::string_view kCaptionProgramError = "プログラムの実行エラー";
inline constexpr std::string_view kMsgExtractFailed = "ファイルの展開に失敗しました。";
inline constexpr std::string_view kMsgResourceFailed = "リソースファイルの取り込みに失敗しました。";
inline constexpr std::string_view kMsgNotFmixFile = "\"%s\"は、TFileMixHeaderでは形式が違うため読めません。";
inline constexpr std::string_view kMsgPackedMemberFailed = "実行ファイルに梱包されている\"%s\"の展開に失敗しました。";
inline constexpr std::string_view kPackedScriptName = "yurahosi.yrh";

// The runtime's own command line; %s is the runtime's name. Usage errors are
// written to standard error as "NAME: reason", the usage line and the hint.
inline constexpr std::string_view kMsgUnknownOption = "「%s」は、知らないオプションです。";
inline constexpr std::string_view kMsgOptionNeedsValue = "オプション「%s」には、値を続けてください。";
inline constexpr std::string_view kUsageLine = "使い方: %s [オプション]... [スクリプト [スクリプトの引数]...]";
inline constexpr std::string_view kUsageHint = "「%s --help」で説明を表示します。";
inline constexpr std::string_view kHelpText =
    "ゆらほしのスクリプトを実行します。\n"
    "オプションはスクリプトの名前より前に書きます。名前より後ろは、すべてスクリプトの引数です。\n"
    "スクリプトを指定しないときは、%s を実行します。\n"
    "\n"
    "  -security low|mid|high  ファイルを変更する命令の確認(low: 確認しない、mid: スクリプトの\n"
    "                          フォルダの外は確認する、high: すべて拒否する)\n"
    "  -debug                  エラーウインドウにデバッグボタンを出す\n"
    "  -linestop               一行ごとに止まる(デバッグウインドウ)\n"
    "  -resource ファイル      fMix ファイルの中身を、スクリプトが読むファイルとして使う\n"
    "  -runtime プログラム     梱包されたプログラムのスクリプトを実行する\n"
    "  -run                    このランタイムに梱包されたスクリプトを使わない(最初に書く)\n"
    "  --                      オプションの終わり(「-」で始まる名前のスクリプトのため)\n"
    "  --help                  この説明を表示して終わる\n"
    "  --version               バージョンを表示して終わる\n"
    "\n"
    "画面がないとき、または YURAHOSI_CONSOLE=1 のとき、コンソールモードで動きます。\n"
    "終了コード: 0 正常終了、1 エラーで終了、2 コマンドラインの誤り。";
inline constexpr std::string_view kDefaultScriptBeside = "ランタイムと同じフォルダの %s";
inline constexpr std::string_view kDefaultScriptCurrent = "カレントフォルダの %s";
inline constexpr std::string_view kVersionText = "%s %s\nゆらほしバージョン %s";

}  // namespace yura
