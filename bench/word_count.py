# The word count: lines split at full-width spaces, words counted in a dict.
import os


def main():
    folder = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(folder, "words_@M@.txt"), encoding="cp932", newline="") as source:
        text = source.read()
    total = 0
    counts = {}
    for line in text.splitlines():
        for word in line.split("　"):
            counts[word] = counts.get(word, 0) + 1
            total += 1
    top, top_word, check = 0, "", 0
    for word, count in counts.items():
        check += count * count
        if count > top:
            top, top_word = count, word
    print(f"{total},{len(counts)},{top_word},{top},{check}")


main()
