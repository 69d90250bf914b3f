// What the part commands ask of a part beyond its properties: focus,
// stacking, window states, messages, and the operations of particular kinds
// (tab sheets, tree nodes, grid rows, rich text, browser history, the editor's
// settings). A control implements the interfaces of what it is; the command
// family finds them on the control of an object of the right kind.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/guiobject.h"

namespace yura {

// The window messages メッセージ送信 knows; the first three work on the part's
// text and are carried out through its テキスト.
enum TWindowMessage : std::uint32_t {
  wmSetText = 12,
  wmGetText = 13,
  wmGetTextLength = 14,
  wmClose = 16,
  emSetSel = 177,
  emLineScroll = 182,
  emGetLineCount = 186,
  wmVScroll = 277,
};

// Every part that is a window of its own.
class TPartActions {
 public:
  virtual ~TPartActions() = default;
  // Input focus; false when the part cannot take it (hidden, disabled, or a
  // part drawn on its container that has no window).
  virtual bool Focus() = 0;
  // In front of, or behind, its siblings.
  virtual void BringToFront() = 0;
  virtual void SendToBack() = 0;
  // The part's outline becomes a rounded rectangle over its client
  // rectangle, with corner ellipses `size` × `size`.
  virtual void RoundCorners(std::int32_t size) = 0;
  // A form window is centred on the screen; another part in its container
  // (a panel's outer size, a form's client area; other containers: nothing).
  // Halves round toward zero.
  virtual void Centre() = 0;
  // The window messages that act on the part itself: 16 close, 177 select,
  // 182 line scroll, 186 line count, 277 vertical scroll. Any other message
  // does nothing and gives 0.
  virtual std::int64_t Message(std::uint32_t message, std::int64_t wparam, std::int64_t lparam) = 0;
};

enum class TWindowState { Normal, Maximized, Minimized };

// The main window and the フォーム windows.
class TWindowActions {
 public:
  virtual ~TWindowActions() = default;
  virtual void SetStayOnTop(bool on) = 0;
  virtual void SetWindowState(TWindowState state) = 0;
  // The state asked for last (what a window manager made of it aside).
  virtual TWindowState WindowState() const = 0;
  // Maximised, on top, borderless, over the whole screen.
  virtual void ShowFullScreen() = 0;
  // Shown, and brought in front of the other windows of the desktop.
  virtual void ShowAndActivate() = 0;
};

enum class TTabPosition { Top, Bottom, Left, Right };

class TTabActions {
 public:
  virtual ~TTabActions() = default;
  virtual void AddSheet(std::string_view caption) = 0;
  // The active sheet's enabled state; nothing without sheets.
  virtual void SetActiveSheetEnabled(bool on) = 0;
  virtual void SetTabPosition(TTabPosition position) = 0;
};

// The path-indexed tree. Paths are captions joined by "\" (Shift_JIS).
class TTreeActions {
 public:
  virtual ~TTreeActions() = default;
  // Adds each line as a path, creating the levels that are missing.
  // `beforeLine` runs before each line; false stops the adding there.
  virtual void AddPaths(std::string_view lines, const std::function<bool()>& beforeLine) = 0;
  // The first node with that path and all below it; false when no node has it.
  virtual bool DeletePath(std::string_view path) = 0;
  // The node and all below it; an empty path expands every top-level node
  // with all below them, and collapses only the top-level nodes themselves.
  virtual void ExpandPath(std::string_view path) = 0;
  virtual void CollapsePath(std::string_view path) = 0;
};

class TGridActions {
 public:
  virtual ~TGridActions() = default;
  virtual void SetRowSelect(bool on) = 0;
};

class TRichEditActions {
 public:
  virtual ~TRichEditActions() = default;
  // The selected text takes the font and colour (red in the low byte).
  virtual void FormatSelection(const TFontSetting& font, std::int32_t color) = 0;
  // The whole text as RTF (bytes of a file).
  virtual std::string Rtf() = 0;
};

class TBrowserActions {
 public:
  virtual ~TBrowserActions() = default;
  // One step in the history; steps past either end are ignored.
  virtual void GoBack() = 0;
  virtual void GoForward() = 0;
};

// The settings of a Tエディタ.
struct TEditorSettings {
  std::string FontFace;  // Shift_JIS
  std::int32_t FontPoints = 12;
  std::int32_t TextColor = 0;          // red in the low byte
  std::int32_t BackColor = 0xFFFFFF;   // red in the low byte
  std::int32_t TabWidth = 8;
  bool LineNumbers = false;
  bool WordWrap = false;
};

class TEditorActions {
 public:
  virtual ~TEditorActions() = default;
  virtual TEditorSettings Settings() const = 0;
  virtual void ApplySettings(const TEditorSettings& settings) = 0;
  // The settings panel; the settings are applied when it is confirmed.
  virtual void EditSettings() = 0;
};

}  // namespace yura
