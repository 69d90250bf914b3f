#!/usr/bin/env python3
"""Archives the runtime reads in the tool test, made without the runtime:
python's zipfile and tarfile, and byte-level writers for the LZH headers of
levels 0 and 1 and for RAR 5 (stored data), for which Debian has no writer.
Usage: make_fixtures.py KIND TARGET"""
import io
import struct
import sys
import tarfile
import time
import zipfile
import zlib

SJIS_NAME = "表ソ.txt".encode("cp932")  # both characters end in the byte 0x5C
PAYLOAD = b"fixture payload\r\n" * 50


def sjis_zip(target):
    # zipfile writes non-ASCII names as UTF-8 with the flag; a placeholder of
    # the same length is swapped for the Shift_JIS bytes, leaving the flag off.
    placeholder = b"X" * (len(SJIS_NAME) - 4) + b".txt"
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", zipfile.ZIP_DEFLATED) as archive:
        archive.writestr(placeholder.decode("ascii"), PAYLOAD)
        archive.writestr("UTF-8名.txt", b"utf8 flagged")
        archive.writestr("dir/", b"")
    open(target, "wb").write(buffer.getvalue().replace(placeholder, SJIS_NAME))


def lzh_header(level, name, data, folder=b""):
    """One stored (-lh0-) entry. Level 0 keeps the folder in the name with
    "\\" between parts; level 1 keeps it in an extended header, with 0xFF."""
    crc = lzh_crc16(data)
    stamp = 0x5A5A2A2A  # an MS-DOS date and time
    if level == 0:
        path = folder.replace(b"/", b"\\") + name
        base = b"-lh0-" + struct.pack("<IIIBB", len(data), len(data), stamp, 0x20, 0)
        base += bytes([len(path)]) + path + struct.pack("<H", crc)
        return bytes([len(base), sum(base) & 0xFF]) + base + data
    extended = b""
    if folder:
        directory = folder.replace(b"/", b"\xff")
        extended = b"\x02" + directory + struct.pack("<H", 0)  # type, data, size of the next one
    base = b"-lh0-" + struct.pack("<IIIBB", len(data) + len(extended), len(data), stamp, 0x20, 1)
    base += bytes([len(name)]) + name + struct.pack("<H", crc) + b"M" + struct.pack("<H", len(extended))
    return bytes([len(base), sum(base) & 0xFF]) + base + extended + data


def lzh_crc16(data):
    crc = 0
    for byte in data:
        crc ^= byte
        for _ in range(8):
            crc = (crc >> 1) ^ 0xA001 if crc & 1 else crc >> 1
    return crc


def lzh(target, level):
    archive = lzh_header(level, SJIS_NAME, PAYLOAD) + lzh_header(level, b"inner.txt", b"in a folder", b"\x95\x5c/")
    open(target, "wb").write(archive + b"\x00")


def vint(value):
    out = bytearray()
    while True:
        byte = value & 0x7F
        value >>= 7
        out.append(byte | (0x80 if value else 0))
        if not value:
            return bytes(out)


def rar5_block(fields, data=b""):
    header = vint(len(fields)) + fields
    return struct.pack("<I", zlib.crc32(header)) + header + data


def rar5(target):
    main = rar5_block(vint(1) + vint(0) + vint(0))
    name = "RAR名.txt".encode("utf-8")
    file_fields = (vint(2) + vint(0x02) + vint(len(PAYLOAD)) + vint(0x06) + vint(len(PAYLOAD)) + vint(0x20)
                   + struct.pack("<I", int(time.time())) + struct.pack("<I", zlib.crc32(PAYLOAD)) + vint(0)
                   + vint(0) + vint(len(name)) + name)
    end = rar5_block(vint(5) + vint(0) + vint(0))
    open(target, "wb").write(b"Rar!\x1a\x07\x01\x00" + main + rar5_block(file_fields, PAYLOAD) + end)


def tar(target, mode):
    with tarfile.open(target, mode, format=tarfile.PAX_FORMAT) as archive:
        for name, data in (("tar名/中身.txt", PAYLOAD), ("tar名/空.txt", b"")):
            info = tarfile.TarInfo(name)
            info.size = len(data)
            info.mtime = int(time.time())
            archive.addfile(info, io.BytesIO(data))


KINDS = {
    "sjis-zip": sjis_zip,
    "lzh0": lambda target: lzh(target, 0),
    "lzh1": lambda target: lzh(target, 1),
    "rar5": rar5,
    "tgz": lambda target: tar(target, "w:gz"),
    "tbz2": lambda target: tar(target, "w:bz2"),
}

if __name__ == "__main__":
    KINDS[sys.argv[1]](sys.argv[2])
