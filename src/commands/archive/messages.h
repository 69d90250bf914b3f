// The archive family's messages and guard questions, used byte for byte.
#pragma once

#include <string_view>

namespace yura {

// Guard questions: the target in double quotes, then the question.
inline constexpr std::string_view kQuestionPackArchive = "\"%s\"へ圧縮します。";
inline constexpr std::string_view kQuestionUnpackArchive = "\"%s\"へ解凍します。";
inline constexpr std::string_view kQuestionMakeSfx = "\"%s\"へ自己解凍書庫を作成します。";

// The frames the commands put around a failure's own text.
inline constexpr std::string_view kMsgPackFailed = "ファイル圧縮のエラー。コマンドライン=\"%s\"。オプション=\"%s\"。";
inline constexpr std::string_view kMsgUnpackFailed = "解凍のエラー。解凍先\"%s\"、解凍元\"%s\"。オプション=\"%s\"。";

// The bridge's own failures.
inline constexpr std::string_view kMsgUnknownFormat = "書庫の形式を判別できません。";
inline constexpr std::string_view kMsgFormatWithoutArchiver = "書庫の形式を特定できませんでした。";
inline constexpr std::string_view kMsgNeedsLibrary = "%s を扱うには %s が 必要です。";
inline constexpr std::string_view kMsgPackUnsupported = "この形式では書庫ファイルの作成をサポートしておりません。";

// Failures the bridge finds itself, after the library has spoken or where it
// cannot: they appear inside the command's frame like the library's texts.
inline constexpr std::string_view kMsgEntryOutside = "書庫の項目\"%s\"は解凍先の外を指すため、解凍しません。";
inline constexpr std::string_view kMsgLinkOutside = "書庫のリンク\"%s\"は解凍先の外を指すため、作成しません。";
inline constexpr std::string_view kMsgUnpackTooLarge =
    "書庫の項目\"%s\"は展開すると大きくなりすぎます（%s バイトを超えました）。";
inline constexpr std::string_view kMsgCannotWrite = "ファイル\"%s\"へ書き込めません。";
inline constexpr std::string_view kMsgCannotRead = "ファイル\"%s\"を読み込めません。";
inline constexpr std::string_view kMsgLzhFileTooLarge = "ファイル\"%s\"は大きすぎて LZH 書庫に入りません。";
inline constexpr std::string_view kMsgNotArj = "ARJ 書庫の見出しが見つからないか、壊れています。";
inline constexpr std::string_view kMsgEntryDamaged = "書庫の項目\"%s\"が壊れています。";
inline constexpr std::string_view kMsgEntryEncrypted = "書庫の項目\"%s\"は暗号化されているため、解凍できません。";
inline constexpr std::string_view kMsgEntryMethod = "書庫の項目\"%s\"の圧縮方式(%s)には対応していません。";
inline constexpr std::string_view kMsgEntrySplit = "書庫の項目\"%s\"は複数の書庫に分割されているため、解凍できません。";
inline constexpr std::string_view kMsgArchiveMissing = "書庫\"%s\"がありません。";
inline constexpr std::string_view kMsgSfxRuntimeMissing = "自己解凍書庫の元になる実行ファイルを読み込めません。";

}  // namespace yura
