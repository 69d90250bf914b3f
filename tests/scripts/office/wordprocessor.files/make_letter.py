# Writes letter.docx: two paragraphs, the first holding the empty bookmark 宛名.
import zipfile

TYPES = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
 <Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
 <Default Extension="xml" ContentType="application/xml"/>
 <Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>
</Types>
"""
RELATIONS = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
 <Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>
</Relationships>
"""
DOCUMENT = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">
 <w:body>
  <w:p><w:r><w:t xml:space="preserve">拝啓 </w:t></w:r><w:bookmarkStart w:id="0" w:name="宛名"/><w:bookmarkEnd w:id="0"/></w:p>
  <w:p><w:r><w:t>お元気ですか。</w:t></w:r></w:p>
 </w:body>
</w:document>
"""

with zipfile.ZipFile("letter.docx", "w", zipfile.ZIP_DEFLATED) as document:
    document.writestr("[Content_Types].xml", TYPES)
    document.writestr("_rels/.rels", RELATIONS)
    document.writestr("word/document.xml", DOCUMENT)
