"""Writes the input files of the programs that read data, for a size
multiplier M (1, 4, or 0.25 for the instruction count): report_M.csv (about
20 MB times M of sales rows, Shift_JIS, CR LF) for text_report, and
words_M.txt (about 10 MB times M of Japanese words parted by full-width
spaces, Shift_JIS, CR LF) for word_count. The files depend only on M, so
every run reads the same bytes.

Usage: make_data.py FOLDER M"""
import os
import sys

REGIONS = ["北海道", "東北", "関東", "中部", "近畿", "中国", "四国", "九州"]
SYLLABLES = "あかさたなはまやらわがざだばぱきしちにひみりぎじびくすつぬふむゆるぐずぶ"
KANJI = "山川田中村木本林森石原井上下小大高野松竹花鳥風月雪空海島町橋口谷沢"


class Numbers:
    """A small linear congruential generator: the same sequence everywhere."""

    def __init__(self, seed):
        self.state = seed

    def next(self, limit):
        self.state = (self.state * 1103515245 + 12345) % 2147483648
        return (self.state >> 8) % limit


def write_report(path, multiplier):
    numbers = Numbers(2026)
    rows = int(520000 * multiplier)
    lines = ["番号,日付,地域,品目,数量,単価"]
    for row in range(1, rows + 1):
        month = numbers.next(12) + 1
        day = numbers.next(28) + 1
        region = REGIONS[numbers.next(len(REGIONS))]
        item = numbers.next(200) + 1
        quantity = numbers.next(50) + 1
        price = (numbers.next(990) + 10) * 10
        lines.append(f"{100000 + row},2026/{month:02}/{day:02},{region},品目{item},{quantity},{price}")
    with open(path, "wb") as out:
        out.write(("\r\n".join(lines) + "\r\n").encode("cp932"))


def vocabulary(count):
    numbers = Numbers(7)
    words = []
    seen = set()
    while len(words) < count:
        word = KANJI[numbers.next(len(KANJI))]
        for _ in range(numbers.next(3)):
            word += SYLLABLES[numbers.next(len(SYLLABLES))]
        if word not in seen:
            seen.add(word)
            words.append(word)
    return words


def write_words(path, multiplier):
    words = vocabulary(2000)
    numbers = Numbers(11)
    target = 10 * 1024 * 1024 * multiplier
    lines = []
    size = 0
    while size < target:
        # Word k is drawn about 1/(k+1) as often as word 0, as in real text.
        line = "　".join(words[min(numbers.next(len(words)), numbers.next(len(words)), numbers.next(len(words)))]
                        for _ in range(12 + numbers.next(8)))
        lines.append(line)
        size += len(line.encode("cp932")) + 2
    with open(path, "wb") as out:
        out.write(("\r\n".join(lines) + "\r\n").encode("cp932"))


def main():
    folder, name = sys.argv[1], sys.argv[2]
    multiplier = float(name)
    write_report(os.path.join(folder, f"report_{name}.csv"), multiplier)
    write_words(os.path.join(folder, f"words_{name}.txt"), multiplier)


if __name__ == "__main__":
    main()
