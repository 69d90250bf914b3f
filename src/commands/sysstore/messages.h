// The texts the registry, INI, shared-memory and DDE commands show. Double
// quotes around names are ASCII double quotes.
#pragma once

#include <string_view>

namespace yura {

// --- Registry ---
inline constexpr std::string_view kMsgRegistryNotOpen = "レジストリが開かれていません。";
inline constexpr std::string_view kMsgCannotDelete = "\"%s\"が削除できません。";
// Questions: レジストリ"key"の,"name"に,<CRLF>"value"が書き込まれます。よろしいですか？
inline constexpr std::string_view kQuestionRegistryWrite =
    "レジストリ\"%s\"の,\"%s\"に,\r\n\"%s\"が書き込まれます。よろしいですか？";
inline constexpr std::string_view kQuestionRegistryDeleteValue =
    "レジストリ\"%s\"の,\"%s\"の値が,削除されます。よろしいですか？";
inline constexpr std::string_view kQuestionRegistryDeleteKey =
    "レジストリ\"%s\"の,\"%s\"キーが,削除されます。よろしいですか？";
// The store itself cannot be used (locked, damaged, not a registry): the
// database file and the store's own reason.
inline constexpr std::string_view kMsgRegistryStore = "レジストリ\"%s\"が使えません。理由は,%s";
// The open key was deleted by another program.
inline constexpr std::string_view kMsgRegistryKeyGone = "レジストリのキー\"%s\"がありません。";
// A value read as a kind it is not (a string read as a DWORD, ...), or a
// DWORD that is not there.
inline constexpr std::string_view kMsgRegistryWrongType = "レジストリの値\"%s\"の型が違います。";
inline constexpr std::string_view kMsgRegistryNoValue = "レジストリの値\"%s\"がありません。";

// --- File associations ---
inline constexpr std::string_view kMsgApplicationMissing = ":\"%s\"が存在しません。";
inline constexpr std::string_view kQuestionAssociate = "拡張子\"%s\"を、\"%s\"へ関連付けます。";
inline constexpr std::string_view kQuestionReassociate =
    "既に関連付けされている拡張子\"%s\"を、\"%s\"へ関連付けを変更します。";
inline constexpr std::string_view kQuestionDissociate = "拡張子\"%s\"の関連付けを削除します。";

// --- INI files and the form position ---
inline constexpr std::string_view kQuestionIniCreate = "設定ファイル\"%s\"を作成します。";
inline constexpr std::string_view kQuestionIniWrite = "設定ファイル\"%s\"にある[%s]の\"%s\"に値を書き込みます。";
inline constexpr std::string_view kMsgIniNotOpen = "\"%s\"予めINIファイルを開いておく必要があります。";
inline constexpr std::string_view kMsgIniWriteFailed =
    "INIファイル書き込みに失敗。ファイル名=%s キー名=%s セクション=%s";
inline constexpr std::string_view kQuestionFormSave = "INIファイル\"%s\"にフォーム情報を保存します。";

// --- Shared memory ---
inline constexpr std::string_view kMsgCannotOpenBlock = "%sを開けません。";

// --- DDE ---
inline constexpr std::string_view kMsgDdeError = "サーバー\"%s\"トピック\"%s\"でエラー。";
inline constexpr std::string_view kDdeSelf = "自身";
inline constexpr std::string_view kMsgDdeNoLink = "リンク出来ませんでした。";
inline constexpr std::string_view kMsgDdeNotSent = "コマンドの送信に失敗";
inline constexpr std::string_view kMsgDdeNoLabel = "ジャンプ先ラベルが見つかりません。";
inline constexpr std::string_view kMsgDdeTooMany = "これ以上サーバーを立ち上げられません。";
inline constexpr std::string_view kMsgDdeNotCreated = "サーバー作成に失敗";
inline constexpr std::string_view kMsgRunningLine = "実行ライン:";

}  // namespace yura
