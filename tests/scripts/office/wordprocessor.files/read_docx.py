# Writes the paragraphs of a .docx file, one a line, in Shift_JIS.
import sys
import zipfile
import xml.etree.ElementTree as ET

W = "{http://schemas.openxmlformats.org/wordprocessingml/2006/main}"
body = ET.fromstring(zipfile.ZipFile(sys.argv[1]).read("word/document.xml"))
lines = ["".join(t.text or "" for t in paragraph.iter(W + "t")) for paragraph in body.iter(W + "p")]
with open(sys.argv[2], "w", encoding="cp932", newline="\r\n") as out:
    out.write("\n".join(lines))
