// The messages and questions of the part commands.
#pragma once

#include <string_view>

namespace yura {

inline constexpr std::string_view kMsgPartArgument = "\"%s\"命令の引数に誤りがあります。";
inline constexpr std::string_view kMsgCannotFocus = "\"%s\"には、注目できません。";
inline constexpr std::string_view kMsgNotOfKind = "オブジェクト\"%s\"は、\"%s\"ではありません。";
inline constexpr std::string_view kMsgNoContainer = "パネルとフォームなど以外には乗せられません。";
inline constexpr std::string_view kMsgParentChangeFailed = "%sを、%sへ、親変更に失敗。";
inline constexpr std::string_view kMsgChooseBrowser = "ブラウザ部品を指定してください。";
inline constexpr std::string_view kMsgChooseTabPage = "タブページ部品を指定してください。";
inline constexpr std::string_view kMsgChooseGrid = "グリッド部品を指定してください。";
inline constexpr std::string_view kMsgChooseRichEdit = "リッチエディタ部品を指定してください。";
inline constexpr std::string_view kQuestionEditorSettings = "エディタの設定を、\"%s\"に書きこみます。";
inline constexpr std::string_view kQuestionRichTextSave = "\"%s\"へファイル保存します。よろしいですか？";

}  // namespace yura
