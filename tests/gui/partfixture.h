// Parts made through the toolkit interface, as the engine makes them, for
// the offscreen GUI tests.
#pragma once

#include <memory>
#include <string>

#include "core/guiobject.h"
#include "host/gui/qtgui.h"

namespace yura {

inline std::shared_ptr<TObjectControl> MakePart(TQtGui& gui, TObjectKind kind, std::int32_t index, std::string caption,
                                                std::int32_t left, std::int32_t top) {
  TControlSetup setup;
  setup.Kind = kind;
  setup.Index = index;
  setup.Caption = std::move(caption);
  setup.Font = TFontSetting{"ＭＳ ゴシック", false, false, false, 12};
  setup.Left = left;
  setup.Top = top;
  return gui.CreateControl(setup);
}

}  // namespace yura
