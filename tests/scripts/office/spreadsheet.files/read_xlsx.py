# Reads the cells of the first sheet of an .xlsx file, with nothing but the
# standard library, and writes "A1=value" lines in Shift_JIS.
import re
import sys
import zipfile
import xml.etree.ElementTree as ET

NS = {"m": "http://schemas.openxmlformats.org/spreadsheetml/2006/main"}
book = zipfile.ZipFile(sys.argv[1])
shared = []
if "xl/sharedStrings.xml" in book.namelist():
    for item in ET.fromstring(book.read("xl/sharedStrings.xml")).findall("m:si", NS):
        shared.append("".join(t.text or "" for t in item.iter("{%s}t" % NS["m"])))
lines = []
sheet = ET.fromstring(book.read("xl/worksheets/sheet1.xml"))
for cell in sheet.iter("{%s}c" % NS["m"]):
    value = cell.find("m:v", NS)
    formula = cell.find("m:f", NS)
    text = "" if value is None else value.text
    if cell.get("t") == "s":
        text = shared[int(text)]
    if formula is not None:
        text = "=" + formula.text + " -> " + text
    lines.append("%s=%s" % (cell.get("r"), text))
with open(sys.argv[2], "w", encoding="cp932", newline="\r\n") as out:
    out.write("\n".join(lines))
