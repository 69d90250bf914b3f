#include "host/gui/richedit.h"

#include <QTextBlock>

#include "commands/gui/rtfwriter.h"
#include "host/textstyle.h"
#include "platform/qtext.h"

namespace yura {
namespace {

double PointsOf(const QFont& font) {
  if (font.pixelSize() > 0) return PointsFromPixels(font.pixelSize());
  return font.pointSizeF() > 0 ? font.pointSizeF() : 12;
}

}  // namespace

TRichEditControl::TRichEditControl(const TPartContext& context)
    : TMultiLineControl<QTextEdit>(TObjectKind::RichEdit, context) {}

// Without a selection the format is the one the next typed text takes.
void TRichEditControl::FormatSelection(const TFontSetting& font, std::int32_t color) {
  QTextCharFormat format;
  format.setFontFamilies({ToQString(font.Face)});
  format.setFontPointSize(font.Points > 0 ? font.Points : 12);
  format.setFontWeight(font.Bold ? QFont::Bold : QFont::Normal);
  format.setFontItalic(font.Italic);
  format.setFontUnderline(font.Underline);
  format.setForeground(ColorFromPlatform(color));
  Editor()->mergeCurrentCharFormat(format);
}

// Each fragment of each block is one run; what a fragment does not set
// comes from the editor's own font and text colour.
std::string TRichEditControl::Rtf() {
  const QTextEdit* editor = Editor();
  const QFont base = editor->font();
  const QColor text = editor->palette().color(QPalette::Text);
  std::vector<TRtfParagraph> paragraphs;
  for (QTextBlock block = editor->document()->begin(); block.isValid(); block = block.next()) {
    TRtfParagraph& paragraph = paragraphs.emplace_back();
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
      const QTextFragment part = fragment.fragment();
      if (!part.isValid()) continue;
      const QTextCharFormat format = part.charFormat();
      TRtfRun& run = paragraph.emplace_back();
      QString content = part.text();
      content.replace(QChar::LineSeparator, QLatin1Char('\n'));
      run.Text = FromQString(content);
      const QStringList families = format.fontFamilies().toStringList();
      run.Face = FromQString(families.isEmpty() ? base.family() : families.front());
      run.Points = format.fontPointSize() > 0 ? format.fontPointSize() : PointsOf(base);
      run.Color = PlatformFromColor(format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color()
                                                                                      : text);
      run.Bold = format.hasProperty(QTextFormat::FontWeight) ? format.fontWeight() >= QFont::DemiBold : base.bold();
      run.Italic = format.hasProperty(QTextFormat::FontItalic) ? format.fontItalic() : base.italic();
      const bool underlineSet =
          format.hasProperty(QTextFormat::TextUnderlineStyle) || format.hasProperty(QTextFormat::FontUnderline);
      run.Underline = underlineSet ? format.fontUnderline() : base.underline();
    }
  }
  return WriteRtf(paragraphs);
}

}  // namespace yura
