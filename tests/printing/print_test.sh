#!/bin/bash
# The printing commands in console mode. With YURAHOSI_PRINT_PDF=FILE the
# printer set-up counts as confirmed and each print job is written to FILE
# (A4 portrait, 600 dots per inch); without it the set-up is cancelled and
# nothing is printed. The PDFs are checked with pdfinfo, and their pixels with
# pdftoppm.
# Usage: print_test.sh RUNTIME
set -u
runtime="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failures=0
export YURAHOSI_CONSOLE=1

# script, pass, fail and expect.
source "$(dirname "$0")/../shell_helpers.sh"


# Colours within 3 of each other, channel by channel (the renderer may
# smooth a stretched picture by a step).
expect_colour() {  # NAME "R G B" PDF PAGE FX FY
  local actual
  actual=$(colour "$3" "$4" "$5" "$6")
  read -r r g b <<< "$2"
  read -r ar ag ab <<< "$actual"
  if [ $((r - ar)) -le 3 ] && [ $((ar - r)) -le 3 ] && [ $((g - ag)) -le 3 ] && [ $((ag - g)) -le 3 ] &&
     [ $((b - ab)) -le 3 ] && [ $((ab - b)) -le 3 ]; then
    expect "$1" "$2" "$2"
  else
    expect "$1" "$2" "$actual"
  fi
}

info() { pdfinfo "$1" 2>/dev/null | sed -n "s/^$2: *//p"; }

# The colour of the page at a fraction of its width and height, rendered at
# 30 dots per inch: "r g b".
colour() {  # PDF PAGE FX FY
  pdftoppm -r 30 -f "$2" -l "$2" "$1" > page.ppm
  python3 - "$3" "$4" <<'PY'
import sys
data = open("page.ppm", "rb").read()
fields, at = [], 0
while len(fields) < 4:
    while data[at:at + 1].isspace():
        at += 1
    end = at
    while not data[end:end + 1].isspace():
        end += 1
    fields.append(data[at:end])
    at = end
width, height = int(fields[1]), int(fields[2])
pixels = data[at + 1:]
x, y = int(float(sys.argv[1]) * width), int(float(sys.argv[2]) * height)
print(*pixels[(y * width + x) * 3:(y * width + x) * 3 + 3])
PY
}

# Without a PDF file the set-up is cancelled and nothing prints.
script cancelled.yrh 'プリンタ設定' 'それを、言う' '母艦印刷' '「一行」を、簡易印刷' '「エラー」に、エラー処理設定' \
  '「題」で、プリンタ描画開始' '「(0,0)」から、「(9,9)」へ、プリンタ線' '終わる' '*エラー' 'エラーメッセージを、言う' 'エラーから復帰'
output=$("$runtime" cancelled.yrh 2>&1 < /dev/null)
expect "without a PDF file the set-up is cancelled" "0" "$(head -n 1 <<< "$output")"
expect "and no job starts" "1" "$(grep -c '(6行目): システム命令実行中のエラー。理由は,印刷できるプリンタがありません。' <<< "$output")"
expect "printer drawing outside a job is an error" "1" \
  "$(grep -c '(7行目): 印刷が開始されていません。プリンタ描画開始で始めてください。' <<< "$output")"
expect "nothing was written" "" "$(ls ./*.pdf 2>/dev/null)"

export YURAHOSI_PRINT_PDF="$work/out.pdf"

# The page: A4 at 600 dots per inch, all of it printable; text measured
# in printer pixels (12 points = 100 pixels).
script page.yrh 'プリンタ設定' 'それを、言う' '用紙横サイズ取得' 'それを、言う' '用紙縦サイズ取得' 'それを、言う' \
  '「あいう」の、プリンタ文字幅取得' 'それを、言う'
expect "set-up confirmed, page size, text width" "$(printf '1\n4958\n7017\n300')" "$("$runtime" page.yrh 2>&1)"

# 母艦印刷: the client area, as large as the page allows, titled with the
# window's caption. 640x400 is wider than the page's shape: it fills the
# width and 400/640 * 4958 = 3099 of the 7017 pixels of its height.
script main.yrh '母艦の、タイトルは、「母艦の印刷」' '画面クリア(RGB(255,0,0))' '母艦印刷'
"$runtime" main.yrh
expect "母艦印刷 names the job after the caption" "母艦の印刷" "$(info out.pdf Title)"
expect "母艦印刷 is one A4 page" "595 x 842 pts (A4)" "$(info out.pdf 'Page size')"
expect_colour "the window fills the page's width" "255 0 0" out.pdf 1 0.98 0.40
expect_colour "and keeps its shape" "255 255 255" out.pdf 1 0.5 0.47

# イメージ印刷: a square picture is scaled by the larger of w/W and h/H, so
# that it fits the width of a portrait page (4958 of 7017 pixels high).
script image.yrh '絵イメージを、イメージとして、作成' '絵イメージの、幅は、100' '絵イメージの、高さは、100' \
  '「絵イメージ」を、ネガポジ反転' 'イメージ印刷(「絵イメージ」)'
"$runtime" image.yrh
expect_colour "a square picture fills the width" "0 0 0" out.pdf 1 0.98 0.65
expect_colour "and stays on the page" "255 255 255" out.pdf 1 0.5 0.75

# 簡易印刷: lines one below the other, on as many pages as they need.
script lines.yrh 'A=「」' '200回(A=A&「行{回数}\n」)' 'Aを、簡易印刷'
"$runtime" lines.yrh
expect "200 lines of 12 points take four pages" "4" "$(info out.pdf Pages)"
expect "the text is on the page" "1" "$(pdftotext -f 4 -l 4 out.pdf - 2>/dev/null | grep -c '^行200$')"

# プリンタ描画開始 ... 終了: a job of one page with shapes, text and a picture;
# an empty title names the job after the time.
script draw.yrh '「」で、プリンタ描画開始' 'ペン色は、RGB(0,0,255)' 'ペン太さは、200' \
  '「(0,1000)」から、「(4958,1000)」へ、プリンタ線' '塗り色は、RGB(0,255,0)' \
  'ペン太さは、20' '「(1000,2000)」から、「(3000,4000)」へ、プリンタ四角形' \
  '「(3000,5000)」から、「(4000,6000)」へ、プリンタ円形' \
  '画面クリア(RGB(0,255,0))' '「母艦」を、「(0,6500,4958,7017)」へ、プリンタ画像描画' \
  '文字サイズは、30' '「印刷の文字」を、「(100,200)」へ、プリンタ文字描画' 'プリンタ描画終了'
"$runtime" draw.yrh
title=$(info out.pdf Title)
expect "an empty title names the job after the time" "yes" \
  "$([[ "$title" =~ ^Yurahosi__[0-9]{2}_[0-9]{2}_[0-9]{2}__[0-9]{2}_[0-9]{2}_[0-9]{2}$ ]] && echo yes || echo "$title")"
expect_colour "プリンタ線 with the pen" "0 0 255" out.pdf 1 0.5 0.1425
expect_colour "プリンタ四角形 keeps the printer's white brush" "255 255 255" out.pdf 1 0.4 0.43
expect_colour "プリンタ四角形's outline" "0 0 255" out.pdf 1 0.2018 0.43
expect_colour "プリンタ画像描画 stretches the picture into its rectangle" "0 255 0" out.pdf 1 0.5 0.96
expect "プリンタ文字描画 writes the text" "1" "$(pdftotext out.pdf - 2>/dev/null | grep -c '印刷の文字')"

[ "$failures" -eq 0 ]
