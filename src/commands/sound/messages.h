// The texts the sound commands show.
#pragma once

#include <string_view>

namespace yura {

// The frame of every fault of MML演奏.
inline constexpr std::string_view kMsgMmlFrame = "dTorune.dllのエラー。%s";
// Faults of the MML text; the first place is the character's number (from 1).
inline constexpr std::string_view kMsgMmlBadCharacter = "MMLの%s文字目の\"%s\"は、使えない文字です。";
inline constexpr std::string_view kMsgMmlNoNumber = "MMLの%s文字目の\"%s\"には、数値が必要です。";
inline constexpr std::string_view kMsgMmlBadNumber = "MMLの%s文字目の\"%s\"の数値が、範囲の外です。";
inline constexpr std::string_view kMsgMmlNoteRange = "MMLの%s文字目の音が、出せる高さの外です。";
inline constexpr std::string_view kMsgMmlUnclosedLoop = "MMLの%s文字目の\"[\"が、閉じていません。";
inline constexpr std::string_view kMsgMmlStrayClose = "MMLの%s文字目の\"]\"に、対応する\"[\"がありません。";
inline constexpr std::string_view kMsgMmlStrayBreak = "MMLの%s文字目の\":\"が、繰り返しの外にあります。";
inline constexpr std::string_view kMsgMmlTooLong = "MMLの%s文字目で、曲が長くなりすぎました。";
inline constexpr std::string_view kMsgMmlTooManyParts = "MMLのパートが多すぎます。(15まで)";
inline constexpr std::string_view kMsgMmlCannotWrite = "MIDIファイル\"%s\"を書けません。";

// 演奏状態: the media player's modes, 0 to 6.
inline constexpr std::string_view kModeTexts[] = {"未設定", "停止中", "演奏中", "録音中", "準備中", "一時停止", "再生待ち"};

// The prefix of MCI送信's faults.
inline constexpr std::string_view kMciErrorPrefix = "MCIエラー:";

// The multimedia interface's error numbers, and their texts.
enum TMciError : int {
  kMciOk = 0,
  kMciUnrecognizedKeyword = 259,
  kMciUnrecognizedCommand = 261,
  kMciHardware = 262,
  kMciInvalidDeviceName = 263,
  kMciDeviceOpen = 265,
  kMciMissingCommandString = 267,
  kMciMissingStringArgument = 269,
  kMciBadInteger = 270,
  kMciMissingParameter = 273,
  kMciUnsupportedFunction = 274,
  kMciFileNotFound = 275,
  kMciOutOfRange = 282,
  kMciDuplicateAlias = 289,
  kMciMissingDeviceName = 292,
  kMciBadTimeFormat = 293,
  kMciNoClosingQuote = 294,
  kMciInvalidFile = 296,
  kMciFilenameRequired = 304,
};

struct TMciErrorText {
  int Code;
  std::string_view Text;
};

inline constexpr TMciErrorText kMciErrorTexts[] = {
    {kMciUnrecognizedKeyword, "コマンドのパラメータに、認識できない語があります。"},
    {kMciUnrecognizedCommand, "認識できないコマンドです。"},
    {kMciHardware, "サウンド デバイスを使えません。"},
    {kMciInvalidDeviceName, "指定されたデバイスは開かれていないか、認識できません。"},
    {kMciDeviceOpen, "そのデバイス名は既に使われています。別名を付けてください。"},
    {kMciMissingCommandString, "コマンドがありません。"},
    {kMciMissingStringArgument, "パラメータに続く文字列がありません。"},
    {kMciBadInteger, "パラメータの整数が正しくありません。"},
    {kMciMissingParameter, "コマンドに必要なパラメータがありません。"},
    {kMciUnsupportedFunction, "このデバイスでは、そのコマンドは使えません。"},
    {kMciFileNotFound, "ファイルが見つかりません。パスとファイル名を確認してください。"},
    {kMciOutOfRange, "パラメータの値が範囲の外です。"},
    {kMciDuplicateAlias, "その別名は既に使われています。"},
    {kMciMissingDeviceName, "デバイス名がありません。"},
    {kMciBadTimeFormat, "時間の形式が正しくありません。"},
    {kMciNoClosingQuote, "閉じる二重引用符がありません。"},
    {kMciInvalidFile, "ファイルの形式が正しくないか、ファイルが壊れているため、再生できません。"},
    {kMciFilenameRequired, "ファイル名が必要です。"},
};
inline constexpr std::string_view kMciUnknownErrorText = "不明なエラーです。";

inline std::string_view MciErrorText(int code) {
  for (const TMciErrorText& entry : kMciErrorTexts)
    if (entry.Code == code) return entry.Text;
  return kMciUnknownErrorText;
}

}  // namespace yura
