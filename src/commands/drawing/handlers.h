// The handler groups of the drawing family, registered together by
// RegisterDrawingHandlers.
#pragma once

namespace yura {

class TDispatcher;

void RegisterTextOutputHandlers(TDispatcher& dispatcher);  // 表示, 移動, 画面クリア, centring
void RegisterShapeHandlers(TDispatcher& dispatcher);       // lines, rectangles, ellipses, points, text
void RegisterColorHandlers(TDispatcher& dispatcher);       // RGB, CMYK
void RegisterPictureHandlers(TDispatcher& dispatcher);     // 画像表示 and the image copies
void RegisterEffectHandlers(TDispatcher& dispatcher);      // the image effects, 画像ビット数変更
void RegisterImageFileHandlers(TDispatcher& dispatcher);   // イメージ保存, 窓キャプチャー, アイコン抽出
void RegisterFadeHandlers(TDispatcher& dispatcher);        // 画面フェードアウト, 画面フェードイン
void RegisterPrintingHandlers(TDispatcher& dispatcher);    // printing

}  // namespace yura
