#!/bin/bash
# The archive commands checked with tools that are not ours: archives written
# by 圧縮 are read by python's zipfile and tarfile, bsdtar, 7z and lhasa;
# archives made by those tools (and, where Debian has no writer, by the byte
# writers of make_fixtures.py) are read by 解凍. Then the cases that need
# processes: a 50 MB file, a self-extracting program run as a program, and
# hostile archives (paths and links leading out, a bomb, corrupt data).
# Usage: tools_test.sh RUNTIME
set -u
runtime="$1"
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
export YURAHOSI_CONSOLE=1
failures=0

for tool in python3 bsdtar 7z lha gcab arj iconv; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (tools/setup.sh installs it)"; exit 1; }
done

# Writes a script (given in UTF-8, lines ending in CR LF) as Shift_JIS.
# script, pass, fail and expect.
source "$(dirname "$0")/../../shell_helpers.sh"
run() { "$runtime" "$@" < /dev/null 2>&1; }
sha() { sha256sum < "$1" | cut -c1-64; }

# The tree every written format carries: Japanese names, a folder, an empty
# file, an empty folder and a name ending in the byte 0x5C.
mkdir -p 素材/表 素材/空のフォルダ
printf 'first file\r\n' > 素材/日本語.txt
seq 1 5000 > 素材/表/数.txt
: > 素材/空.txt
head -c 3000 /dev/urandom > 素材/乱.bin
tree_listing() { (cd "$1" && find 素材 | LC_ALL=C sort | while read -r p; do
  if [ -d "$p" ]; then echo "$p/"; else echo "$p $(sha "$p")"; fi; done); }
expected_tree=$(tree_listing .)

script pack.yrh 「素材」を、「書庫.zip」へ、圧縮 「素材」を、「書庫.7z」へ、圧縮 「素材」を、「書庫.tar」へ、圧縮 \
  「素材」を、「書庫.tgz」へ、圧縮 「素材」を、「書庫.tar.bz2」へ、圧縮 「素材」を、「書庫.lzh」へ、圧縮
out=$(run pack.yrh)
expect "packing every written format" "" "$out"

# ZIP: names in UTF-8 with the flag, the data as it was.
out=$(python3 - <<'PY'
import hashlib, zipfile
archive = zipfile.ZipFile("書庫.zip")
assert archive.testzip() is None
for info in sorted(archive.infolist(), key=lambda i: i.filename):
    flag = "utf8" if info.flag_bits & 0x800 else "plain"
    if info.is_dir():
        print(info.filename, flag)
    else:
        print(info.filename, flag, hashlib.sha256(archive.read(info)).hexdigest())
PY
)
expected=$(printf '%s\n' "$expected_tree" | python3 -c '
import sys
for line in sys.stdin.read().splitlines():
    name = line.split(" ")[0]
    flag = "plain" if name.isascii() else "utf8"
    print(line.replace(name, name + " " + flag, 1))' | LC_ALL=C sort)
expect "python zipfile reads the ZIP archive" "$expected" "$(printf '%s\n' "$out" | LC_ALL=C sort)"

# tar, tar.gz, tar.bz2: python's tarfile and bsdtar.
for archive in 書庫.tar 書庫.tgz 書庫.tar.bz2; do
  out=$(python3 - "$archive" <<'PY'
import hashlib, sys, tarfile
with tarfile.open(sys.argv[1]) as archive:
    for member in archive.getmembers():
        if member.isdir():
            print(member.name + "/")
        else:
            print(member.name, hashlib.sha256(archive.extractfile(member).read()).hexdigest())
PY
)
  expect "python tarfile reads $archive" "$expected_tree" "$(printf '%s\n' "$out" | LC_ALL=C sort)"
  rm -rf b && mkdir b && bsdtar -xf "$archive" -C b
  expect "bsdtar unpacks $archive" "$expected_tree" "$(tree_listing b)"
done
gzip -t 書庫.tgz 2>&1 && bzip2 -t 書庫.tar.bz2 2>&1 && pass "the compressed tar archives end where their compressor ends" ||
  fail "the compressed tar archives end where their compressor ends"

# 7z.
rm -rf s && mkdir s && 7z x -o"s" 書庫.7z > /dev/null 2>&1
expect "7z unpacks the 7z archive" "$expected_tree" "$(tree_listing s)"

# LZH: lhasa tests and unpacks it; names are Shift_JIS bytes.
if lha -t 書庫.lzh > lha.log 2>&1; then pass "lhasa tests the LZH archive"; else fail "lhasa tests the LZH archive" "$(cat lha.log)"; fi
rm -rf l && mkdir l && (cd l && lha -xq ../書庫.lzh)
sjis_tree=$(cd l && python3 -c '
import hashlib, os
lines = []
for root, dirs, files in os.walk(b"."):
    for name in dirs + files:
        path = os.path.join(root, name)
        shown = path[2:].decode("cp932")
        if os.path.isdir(path):
            lines.append(shown + "/")
        else:
            lines.append(shown + " " + hashlib.sha256(open(path, "rb").read()).hexdigest())
print("\n".join(sorted(lines, key=lambda line: line.encode())))')
expect "lhasa unpacks the LZH archive with Shift_JIS names" "$expected_tree" "$sjis_tree"
lha -l 書庫.lzh | grep -q -- '-lh5-\|%' && pass "lhasa lists the LZH archive" || fail "lhasa lists the LZH archive"

# Archives made by the other tools, unpacked by 解凍.
mkdir -p 他
# ARJ with each of its methods, one name in Shift_JIS bytes as DOS-made
# archives carry it.
mkdir -p arjsrc && cp -r 素材/表 素材/日本語.txt 素材/乱.bin arjsrc/
mv arjsrc/日本語.txt "arjsrc/$(printf '日本語.txt' | iconv -f UTF-8 -t CP932)"
for method in 0 1 2 3 4; do (cd arjsrc && arj a -r -m$method ../他/m$method.arj . > /dev/null); done
(cd 素材 && bsdtar -cf ../他/bsd.tar . && 7z a ../他/p7.7z . > /dev/null && gcab -c ../他/g.cab 日本語.txt 表/数.txt)
(cd 素材 && python3 -c '
import os, zipfile
with zipfile.ZipFile("../他/py.zip", "w", zipfile.ZIP_DEFLATED) as z:
    for root, dirs, files in os.walk("."):
        for name in files:
            path = os.path.join(root, name)
            z.write(path, os.path.relpath(path, "."))')
for kind in sjis-zip lzh0 lzh1 rar5 tgz tbz2; do python3 "$here/make_fixtures.py" "$kind" "他/$kind.bin"; done
mv 他/sjis-zip.bin 他/sjis.zip; mv 他/lzh0.bin 他/level0.lzh; mv 他/lzh1.bin 他/level1.lzh
mv 他/rar5.bin 他/stored.rar; mv 他/tgz.bin 他/pax.tgz; mv 他/tbz2.bin 他/pax.tar.bz2
script read.yrh 「他/bsd.tar」を、「読/bsd」へ、解凍 「他/p7.7z」を、「読/p7」へ、解凍 「他/py.zip」を、「読/py」へ、解凍 \
  「他/g.cab」を、「読/cab」へ、解凍 「他/sjis.zip」を、「読/sjis」へ、解凍 「他/level0.lzh」を、「読/l0」へ、解凍 \
  「他/level1.lzh」を、「読/l1」へ、解凍 「他/stored.rar」を、「読/rar」へ、解凍 「他/pax.tgz」を、「読/tgz」へ、解凍 \
  「他/pax.tar.bz2」を、「読/bz2」へ、解凍 「書庫.lzh」を、「読/lzh」へ、解凍 \
  「他/m0.arj」を、「読/arj0」へ、解凍 「他/m1.arj」を、「読/arj1」へ、解凍 「他/m2.arj」を、「読/arj2」へ、解凍 \
  「他/m3.arj」を、「読/arj3」へ、解凍 「他/m4.arj」を、「読/arj4」へ、解凍
out=$(run read.yrh)
expect "解凍 reads archives made by other tools" "" "$out"
for made in bsd p7 py; do
  got=$(cd "読/$made" && find . -type f | sed 's|^\./||' | LC_ALL=C sort | while read -r p; do echo "素材/$p $(sha "$p")"; done)
  expect "解凍 of the $made archive" "$(printf '%s\n' "$expected_tree" | grep -v '/$' | LC_ALL=C sort)" "$got"
done
expect "解凍 of the CAB archive (folders written with \\)" "$(sha 素材/表/数.txt)" "$(sha 読/cab/表/数.txt 2>/dev/null)"
payload_sha=$(python3 -c 'import hashlib; print(hashlib.sha256(b"fixture payload\r\n" * 50).hexdigest())')
expect "解凍 of a ZIP archive with a Shift_JIS name and a UTF-8 name" \
  "$payload_sha utf8 flagged" "$(sha 読/sjis/表ソ.txt 2>/dev/null) $(cat 読/sjis/UTF-8名.txt 2>/dev/null)"
for level in l0 l1; do
  expect "解凍 of an LZH archive with level-$level headers" "$payload_sha in a folder" \
    "$(sha 読/$level/表ソ.txt 2>/dev/null) $(cat 読/$level/表/inner.txt 2>/dev/null)"
done
expect "解凍 of a RAR 5 archive" "$payload_sha" "$(sha 読/rar/RAR名.txt 2>/dev/null)"
for made in tgz bz2; do
  expect "解凍 of a pax $made archive" "$payload_sha" "$(sha 読/$made/tar名/中身.txt 2>/dev/null)"
done
expect "our LZH archive round trip" "$expected_tree" "$(tree_listing 読/lzh)"
for method in 0 1 2 3 4; do
  expect "解凍 of an ARJ archive made with method $method" \
    "$(sha 素材/日本語.txt) $(sha 素材/表/数.txt) $(sha 素材/乱.bin)" \
    "$(sha 読/arj$method/日本語.txt 2>/dev/null) $(sha 読/arj$method/表/数.txt 2>/dev/null) $(sha 読/arj$method/乱.bin 2>/dev/null)"
done

# One 50 MB file in LZH: compressed by our writer, tested by lhasa, unpacked
# by 解凍 into the same bytes.
mkdir -p 大
python3 -c '
import random
random.seed(5)
words = [b"alpha ", b"beta ", b"\x93\xfa\x96\x7b", b"\r\n", b"12345", b"gamma "]
out = bytearray()
while len(out) < 50 * 1024 * 1024:
    out += random.choice(words)
open("大/大きい.txt", "wb").write(out[:50 * 1024 * 1024])'
script big.yrh 「大」を、「大.lzh」へ、圧縮 「大.lzh」を、「大展開」へ、解凍
out=$(run big.yrh)
expect "packing and unpacking 50 MB" "" "$out"
if lha -t 大.lzh > /dev/null 2>&1; then pass "lhasa tests the 50 MB archive"; else fail "lhasa tests the 50 MB archive"; fi
expect "the 50 MB file comes back" "$(sha 大/大きい.txt)" "$(sha 大展開/大/大きい.txt 2>/dev/null)"
size=$(stat -c %s 大.lzh)
[ "$size" -lt $((50 * 1024 * 1024 / 2)) ] && pass "the 50 MB file is compressed ($size bytes)" ||
  fail "the 50 MB file is compressed" "archive size $size"

# A self-extracting program: made from a list and from an archive, started as
# a program, it unpacks beside itself; 解凍 reads it too.
script sfx.yrh 「素材」を、「配布/setup.exe」へ、自己解凍書庫作成 「書庫.lzh」を、「配布/again」へ、自己解凍書庫作成
mkdir -p 配布
out=$(run sfx.yrh)
expect "making self-extracting programs" "" "$out"
expect "the program is executable" "755 755" "$(stat -c %a 配布/setup.exe 2>/dev/null) $(stat -c %a 配布/again 2>/dev/null)"
mkdir -p 配布先1 配布先2
cp 配布/setup.exe 配布先1/ && cp 配布/again 配布先2/
out=$(cd /tmp && "$work/配布先1/setup.exe" < /dev/null 2>&1)
expect "the program runs" "" "$out"
expect "the program unpacks beside itself" "$expected_tree" "$(tree_listing 配布先1)"
out=$(cd 配布先2 && ./again extra parameters < /dev/null 2>&1)
expect "a program made from an archive unpacks it" "$expected_tree" "$(tree_listing 配布先2)"
script readsfx.yrh 「配布/setup.exe」を、「読sfx」へ、解凍
out=$(run readsfx.yrh)
expect "解凍 reads a self-extracting program" "$expected_tree" "$(tree_listing 読sfx)"
leftovers=$(find "${TMPDIR:-/tmp}" -maxdepth 2 -name 'yupack*' -newer pack.yrh 2>/dev/null | head -n 1)
expect "no temporary archive is left" "" "$leftovers"

# Hostile archives: nothing lands outside the destination, nothing is left
# half written, and each stops with the family's error.
mkdir -p 悪
python3 - <<'PY'
import io, tarfile, zipfile
def tar(name, entries):
    with tarfile.open("悪/" + name, "w") as archive:
        for entry in entries:
            info = tarfile.TarInfo(entry[0])
            if entry[1] == "link":
                info.type, info.linkname = tarfile.SYMTYPE, entry[2]
                archive.addfile(info)
            elif entry[1] == "hard":
                info.type, info.linkname = tarfile.LNKTYPE, entry[2]
                archive.addfile(info)
            else:
                info.size = len(entry[1])
                archive.addfile(info, io.BytesIO(entry[1]))
tar("dotdot.tar", [("ok.txt", b"fine"), ("../escaped.txt", b"bad")])
tar("absolute.tar", [("/tmp/absolute-escape.txt", b"bad")])
tar("linkout.tar", [("out", "link", "../../outside")])
tar("throughlink.tar", [("d", "link", "."), ("d/../escaped.txt", b"bad")])
tar("linkchain.tar", [("sub/up", "link", ".."), ("sub/x", "link", "up/..")])
tar("hardout.tar", [("h", "hard", "../secret")])
tar("goodlinks.tar", [("real.txt", b"real"), ("sub/ln", "link", "../real.txt"), ("hl", "hard", "real.txt")])
with zipfile.ZipFile("悪/backslash.zip", "w") as archive:
    archive.writestr("..\\escaped.txt", b"bad")
with zipfile.ZipFile("悪/bomb.zip", "w", zipfile.ZIP_DEFLATED) as archive:
    archive.writestr("zeros.bin", bytes(20 * 1024 * 1024))
buffer = io.BytesIO()
with zipfile.ZipFile(buffer, "w", zipfile.ZIP_STORED) as archive:
    archive.writestr("corrupt.txt", b"A" * 100000)
data = bytearray(buffer.getvalue())
data[30 + len("corrupt.txt") + 500] ^= 0xFF  # a byte of the stored data
open("悪/crc.zip", "wb").write(bytes(data))
PY
hostile() {  # NAME ARCHIVE EXPECTED-REASON [ENV...]
  local name="$1" archive="$2" reason="$3"
  shift 3
  rm -rf 悪先 && mkdir -p 悪先/中
  script hostile.yrh 「悪/$archive」を、「悪先/中」へ、解凍
  local out
  out=$(env "$@" "$runtime" hostile.yrh < /dev/null 2>&1 | head -n 1)
  expect "$name" "[エラー] hostile.yrh(1行目): 解凍のエラー。解凍先\"悪先/中\"、解凍元\"悪/$archive\"。オプション=\"-a1 -r2 -x1 -jp1 -c0 -m1\"。$reason" "$out"
  local stray
  stray=$(find 悪先 -name 'escaped.txt' -o -name '*.part*' -o -name 'zeros.bin' -o -name 'corrupt.txt' | head -n 1)
  expect "$name: nothing outside, nothing half written" "" "$stray"
}
hostile "a .. entry is refused" dotdot.tar '書庫の項目"../escaped.txt"は解凍先の外を指すため、解凍しません。'
hostile "an absolute entry is refused" absolute.tar '書庫の項目"/tmp/absolute-escape.txt"は解凍先の外を指すため、解凍しません。'
hostile "a backslash .. entry is refused" backslash.zip '書庫の項目"../escaped.txt"は解凍先の外を指すため、解凍しません。'
hostile "a link leading out is refused" linkout.tar '書庫のリンク"out"は解凍先の外を指すため、作成しません。'
hostile "a path through a link is refused" throughlink.tar '書庫の項目"d/../escaped.txt"は解凍先の外を指すため、解凍しません。'
hostile "links that lead out together are refused" linkchain.tar '書庫のリンク"sub/x"は解凍先の外を指すため、作成しません。'
hostile "a hard link to a file outside is refused" hardout.tar '書庫のリンク"h"は解凍先の外を指すため、作成しません。'
hostile "a zip bomb stops" bomb.zip '書庫の項目"zeros.bin"は展開すると大きくなりすぎます（1000000 バイトを超えました）。' \
  YURAHOSI_UNPACK_LIMIT=1000000
(cd 素材 && arj a -m1 ../悪/one.arj 表/数.txt > /dev/null)
python3 -c '
data = bytearray(open("悪/one.arj", "rb").read())
data[len(data) // 2] ^= 0xFF
open("悪/damaged.arj", "wb").write(bytes(data))'
hostile "a damaged ARJ entry stops" damaged.arj '書庫の項目"表/数.txt"が壊れています。'
hostile "corrupt data stops" crc.zip 'ZIP bad CRC: 0x58bd5987 should be 0x58a9fd7'
[ ! -e "$(dirname "$work")/escaped.txt" ] && [ ! -e /tmp/absolute-escape.txt ] && pass "nothing was written outside" ||
  fail "nothing was written outside"
rm -rf 悪先 && mkdir -p 悪先
script good.yrh 「悪/goodlinks.tar」を、「悪先」へ、解凍 「悪/bomb.zip」を、「悪先」へ、解凍
out=$(run good.yrh)
expect "links inside the destination and a large entry under the limit unpack" \
  "real real real 20971520" \
  "$(cat 悪先/real.txt 2>/dev/null) $(cat 悪先/sub/ln 2>/dev/null) $(cat 悪先/hl 2>/dev/null) $(stat -c %s 悪先/zeros.bin 2>/dev/null)$out"

echo "$failures failed"
[ "$failures" = 0 ]
