# Writes the rows of 住所 as Python reads them back, and the type SQLite keeps
# for each name, in Shift_JIS.
import sqlite3
import sys

rows = sqlite3.connect(sys.argv[1]).execute("SELECT id, 名前, typeof(名前), 電話 FROM 住所 ORDER BY id").fetchall()
with open("dump.txt", "w", encoding="cp932", newline="\r\n") as out:
    out.write("\n".join(repr(row) for row in rows))
