// The part commands of the GUI family, registered with its object commands.
#pragma once

#include "core/guiobject.h"
#include "core/partactions.h"

namespace yura {

class TDispatcher;
class TEngine;

// What a part's control can do beyond its properties, or null.
template <class TActions>
TActions* ActionsOf(TObjectControl* control) {
  return dynamic_cast<TActions*>(control);
}

void RegisterPartHandlers(TDispatcher& dispatcher);          // focus, stacking, window states, moving parts
void RegisterMainWindowHandlers(TDispatcher& dispatcher);    // the 母艦 commands, カーソル表示
void RegisterPartMessageHandlers(TDispatcher& dispatcher);   // メッセージ送信
void RegisterKindCommandHandlers(TDispatcher& dispatcher);   // tabs, trees, grids, browsers, rich text
void RegisterEditorSettingHandlers(TDispatcher& dispatcher); // the Tエディタ settings

}  // namespace yura
