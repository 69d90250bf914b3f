# A table of a million rows for million_rows.yrh, counted out by SQLite itself.
import sqlite3

db = sqlite3.connect("big.db")
db.execute("CREATE TABLE t (id INTEGER, name TEXT)")
db.execute("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 999999) "
           "INSERT INTO t SELECT i, '行' || i FROM n")
db.commit()
db.close()
