# The fixture of cursor.yrh: a table with Japanese text, NULLs, numbers and
# a quote, made with Python's own sqlite3.
import sqlite3

db = sqlite3.connect("meibo.db")
db.execute("CREATE TABLE 名簿 (id INTEGER, 名前 TEXT, 年齢 INTEGER, 身長 REAL, メモ TEXT)")
db.executemany("INSERT INTO 名簿 VALUES (?, ?, ?, ?, ?)", [
    (1, "山田", 25, 170.5, "東京"),
    (2, "田中", 18, None, None),
    (3, "鈴木", 30, 1e20, 'say "hi"'),
])
db.commit()
db.close()
