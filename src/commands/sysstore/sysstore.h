// The family of the system stores: the registry and file associations, INI
// files and the saved form position, shared memory, and DDE.
#pragma once

#include <string_view>

#include "core/hash.h"

namespace yura {

class TDispatcher;

void RegisterRegistryHandlers(TDispatcher& dispatcher);  // レジストリ開く … レジストリサブキー取得
void RegisterAssociationHandlers(TDispatcher& dispatcher);  // 関連付ける, 関連付けを削除
void RegisterIniHandlers(TDispatcher& dispatcher);          // INIファイル…, フォームの位置記録/復元
void RegisterSharedBlockHandlers(TDispatcher& dispatcher);  // 共有保存, 共有読込
void RegisterDdeHandlers(TDispatcher& dispatcher);          // DDE送信, DDEサーバー作成

// それ's type after レジストリ読む and 共有読込: a number when the text begins
// with a digit or "$".
inline std::string_view TagOfReadText(std::string_view text) {
  return !text.empty() && ((text[0] >= '0' && text[0] <= '9') || text[0] == '$') ? kTagNumber : kTagString;
}

}  // namespace yura
