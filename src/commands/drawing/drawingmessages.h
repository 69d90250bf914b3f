// The messages of the drawing, image and printing commands.
#pragma once

#include <string_view>

namespace yura {

// Targets (with the object messages of the GUI family: kMsgNotCreated,
// kMsgNotObject, and the engine's kMsgNotIdentified).
inline constexpr std::string_view kMsgNotImage = "\"%s\"は、イメージではありません。";
// イメージ保存 spells it without the comma.
inline constexpr std::string_view kMsgNotImageToSave = "\"%s\"はイメージではありません。";
inline constexpr std::string_view kMsgIconTargetHint = "イメージを指定します。";
inline constexpr std::string_view kMsgBadPoint = "座標の指定エラー";
inline constexpr std::string_view kMsgNoSurface = "この部品には、描画できません。";

// Pictures.
inline constexpr std::string_view kMsgCannotLoad = "\"%s\"が読込めません。";
inline constexpr std::string_view kMsgUnsupportedPicture = "\"%s\"は、未対応の画像ファイルです。";
inline constexpr std::string_view kMsgSaveQuestion = "イメージを\"%s\"へ保存します。";
inline constexpr std::string_view kMsgWriteQuestion = "\"%s\"へ書き込みます。";
inline constexpr std::string_view kMsgUnsupportedBits = "ビットはサポートしていません。";
inline constexpr std::string_view kMsgPictureTooLarge = "画像が大きすぎます。縦横16384ピクセルまでです。";

// Printing.
inline constexpr std::string_view kMsgNoPrinter = "印刷できるプリンタがありません。";
inline constexpr std::string_view kMsgNotPrinting = "印刷が開始されていません。プリンタ描画開始で始めてください。";
inline constexpr std::string_view kDefaultJobPrefix = "Yurahosi__";

}  // namespace yura
