// リッチエディタ: the multi-line editor of formatted text, whose selection takes
// the text settings and whose text is saved as RTF.
#pragma once

#include <QTextEdit>

#include "host/gui/textcontrols.h"

namespace yura {

class TRichEditControl final : public TMultiLineControl<QTextEdit>, public TRichEditActions {
 public:
  explicit TRichEditControl(const TPartContext& context);
  void FormatSelection(const TFontSetting& font, std::int32_t color) override;
  std::string Rtf() override;
};

}  // namespace yura
