// The messages of the desktop program's windows.
#pragma once

#include <string_view>

#include "core/format.h"

namespace yura {

inline constexpr std::string_view kMsgSystemError = "システムエラー:";

inline constexpr std::string_view kMainWindowTitle = "ゆらほし";
inline constexpr std::string_view kErrorWindowCaption = "実行中にエラーが発生しました。";
inline constexpr std::string_view kErrorWindowDebug = "デバッグする(&D)";
inline constexpr std::string_view kErrorWindowContinue = "実行を続ける(&O)";
inline constexpr std::string_view kErrorWindowStop = "終了(&C)";

}  // namespace yura
