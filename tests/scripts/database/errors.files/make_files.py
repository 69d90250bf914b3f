# The fixtures of errors.yrh: a text file named like a database, and a file
# with an SQLite header and nothing valid behind it.
with open("メモ.db", "w", encoding="cp932") as memo:
    memo.write("ただのテキスト")
with open("壊れた.db", "wb") as broken:
    broken.write(b"SQLite format 3\0" + bytes([0xAB]) * 4080)
