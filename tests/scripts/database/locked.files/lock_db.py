# Makes data.db, then holds an exclusive lock on it for seven seconds; says
# so with locked.txt, and with released.txt once it let go.
import sqlite3
import time

db = sqlite3.connect("data.db", isolation_level=None)
db.execute("CREATE TABLE t (v TEXT)")
db.execute("INSERT INTO t VALUES ('そのまま')")
db.execute("BEGIN EXCLUSIVE")
open("locked.txt", "w").close()
time.sleep(7)
db.execute("COMMIT")
db.close()
open("released.txt", "w").close()
