# The fixture of odbc_dsn.yrh, made with Python's own sqlite3.
import sqlite3

db = sqlite3.connect("shop.db")
db.execute("CREATE TABLE 商品 (id INTEGER, 名前 TEXT, 値段 REAL, 入荷 DATE)")
db.executemany("INSERT INTO 商品 VALUES (?, ?, ?, ?)",
               [(1, "りんご", 120, "2024-01-05"), (2, "みかん", 80.5, None), (3, None, None, None)])
db.commit()
db.close()
