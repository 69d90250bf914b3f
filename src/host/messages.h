// The messages of the desktop program's windows.
#pragma once

#include <string_view>

#include "core/format.h"

namespace yura {

inline constexpr std::string_view kMsgSystemError = "システムエラー:";
inline constexpr std::string_view kMsgNoDisplay =
    "ゆらほし: ウインドウを開けません。画面(DISPLAY または WAYLAND_DISPLAY)に接続できません。"
    "コンソールモードで動かすには YURAHOSI_CONSOLE=1 を指定してください。";

inline constexpr std::string_view kMainWindowTitle = "ゆらほし";
inline constexpr std::string_view kErrorWindowCaption = "実行中にエラーが発生しました。";
inline constexpr std::string_view kErrorWindowDebug = "デバッグする(&D)";
inline constexpr std::string_view kErrorWindowContinue = "実行を続ける(&O)";
inline constexpr std::string_view kErrorWindowStop = "終了(&C)";

}  // namespace yura
