# Writes the rows of 商品 as Python reads them back from shop.db, in Shift_JIS.
import sqlite3

rows = sqlite3.connect("shop.db").execute("SELECT id, 名前, typeof(名前) FROM 商品 ORDER BY id").fetchall()
with open("dump.txt", "w", encoding="cp932", newline="\r\n") as out:
    out.write("\n".join(repr(row) for row in rows))
