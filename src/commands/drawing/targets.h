// What the drawing commands draw on and with: the drawing targets named by
// the script, and the drawing settings, read at every use.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "commands/drawing/drawingmessages.h"
#include "commands/drawing/drawingservice.h"
#include "commands/drawing/raster/shapes.h"
#include "commands/gui/objectregistry.h"
#include "core/hash.h"
#include "core/objlist.h"

namespace yura {

class TEngine;

// The main window's drawing image; null when there is no main window.
TObjectControl* MainTarget(TEngine& engine);

// A drawing target as 点描画 takes it: the word それ is the main image; any
// other name must be an object ("…は、作成されていません。"); null when the
// object's kind has no drawing surface. `missing` is the message for a name
// that is no object.
TObjectControl* SurfaceTarget(TEngine& engine, std::string_view name,
                              std::string_view missing = kMsgNotCreated);

// An イメージ or a フォーム by name: no object raises `missing`, another kind
// raises `notImage`.
TObjectControl& NamedImage(TEngine& engine, std::string_view name, std::string_view notImage,
                           std::string_view missing = kMsgNotCreated);

// An イメージ or a フォーム named as written, or else by the value of what is
// written; both failing raise "…は、作成されていません。".
TObjectControl& ImageWrittenOrValue(TEngine& engine, const std::string& written);

// An イメージ or a フォーム.
bool IsImageObject(const TObjNode& node);

// The object of a word, whatever its kind; null when the name is no object.
const TObjNode* DrawingObjectNamed(TEngine& engine, std::string_view name);

// ペン色 and ペン太さ (a width that is no integer counts as 1).
TPen PenSetting(TEngine& engine);
// 塗り色
TPixel BrushSetting(TEngine& engine);

// A colour text given as an argument; not a colour raises the command's
// argument error.
TPixel ColorArgument(TEngine& engine, const THashNode& entry, std::string_view text);

// "(x,y)", else "座標の指定エラー".
std::pair<std::int32_t, std::int32_t> PointArgument(TEngine& engine, std::string_view text);

enum class TShape { Line, Rectangle, Ellipse };

// The two corners of a shape from its two arguments. Without its first
// argument (`omitted`) a line starts at the output position, and a box (a
// rectangle or an ellipse) is the second argument read as a rectangle text.
TPixelRect ShapeCorners(TEngine& engine, bool box, bool omitted, const std::string& from, const std::string& to);

// The drawing service of the host.
TDrawingService& Drawing(TEngine& engine);

// Waits while the window events go on; a stop request ends the wait.
void PauseWithEvents(TEngine& engine, std::uint64_t milliseconds);

// Sizes beyond the picture limit raise the picture-size error.
void CheckPictureSize(std::int64_t width, std::int64_t height);

}  // namespace yura
