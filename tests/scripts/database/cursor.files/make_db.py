# The fixture of cursor.yrh: a table with Japanese text, NULLs, numbers, a
# quote and binary data (bytes as they are), made with Python's own sqlite3.
import sqlite3

db = sqlite3.connect("meibo.db")
db.execute("CREATE TABLE 名簿 (id INTEGER, 名前 TEXT, 年齢 INTEGER, 身長 REAL, メモ TEXT, 印 BLOB)")
db.executemany("INSERT INTO 名簿 VALUES (?, ?, ?, ?, ?, ?)", [
    (1, "山田", 25, 170.5, "東京", b"AB"),
    (2, "田中", 18, None, None, None),
    (3, "鈴木", 30, 1e20, 'say "hi"', "印".encode("cp932")),
])
db.commit()
db.close()
