#!/usr/bin/env python3
"""Copies the source tree for the fuzz build, with every narrow string and
character literal that holds a non-ASCII character rewritten as code page
932 octal escapes.

The ordinary build compiles literals to code page 932 with GCC's
-fexec-charset; clang has no such option, so the fuzz build gets the same
bytes this way. Prefixed literals (u8, u, U, L) and raw strings are kept.

usage: cp932_literals.py SOURCE_ROOT MIRROR_ROOT
"""
import os
import shutil
import sys

SOURCE_SUFFIXES = ('.cpp', '.h', '.inc', '.c', '.in')
SKIPPED = {'.git', 'build'}


def escape(body):
    """The literal body (between the quotes) with non-ASCII characters as
    octal escapes of their code page 932 bytes; escapes already there stay."""
    out = []
    i = 0
    while i < len(body):
        c = body[i]
        if c == '\\' and i + 1 < len(body):
            out.append(body[i:i + 2])
            i += 2
            continue
        if ord(c) < 0x80:
            out.append(c)
        else:
            out.extend('\\%03o' % b for b in c.encode('cp932', errors='replace'))
        i += 1
    return ''.join(out)


def convert(text):
    out = []
    i = 0
    n = len(text)
    while i < n:
        c = text[i]
        if text.startswith('//', i):
            end = text.find('\n', i)
            end = n if end < 0 else end
            out.append(text[i:end])
            i = end
        elif text.startswith('/*', i):
            end = text.find('*/', i + 2)
            end = n if end < 0 else end + 2
            out.append(text[i:end])
            i = end
        elif c in '"\'':
            # The prefix letters just before the quote decide the kind.
            prefix = ''
            k = i - 1
            while k >= 0 and (text[k].isalnum() or text[k] == '_'):
                prefix = text[k] + prefix
                k -= 1
            if c == "'" and prefix and prefix not in ('u8', 'u', 'U', 'L'):
                out.append(c)  # a digit separator
                i += 1
                continue
            if c == '"' and prefix.endswith('R'):
                delim_end = text.find('(', i)
                delim = text[i + 1:delim_end]
                end = text.find(')' + delim + '"', delim_end) + len(delim) + 2
                out.append(text[i:end])
                i = end
                continue
            end = i + 1
            while end < n and text[end] != c:
                end += 2 if text[end] == '\\' else 1
            body = text[i + 1:end]
            if prefix not in ('u8', 'u', 'U', 'L'):
                body = escape(body)
            out.append(c + body + c)
            i = end + 1
        else:
            out.append(c)
            i += 1
    return ''.join(out)


def mirror(source, target):
    for folder, folders, files in os.walk(source):
        folders[:] = [f for f in folders if f not in SKIPPED]
        relative = os.path.relpath(folder, source)
        os.makedirs(os.path.join(target, relative), exist_ok=True)
        for name in files:
            src = os.path.join(folder, name)
            dst = os.path.join(target, relative, name)
            if name.endswith(SOURCE_SUFFIXES):
                with open(src, encoding='utf-8', errors='surrogateescape') as f:
                    text = convert(f.read())
                if os.path.exists(dst):
                    with open(dst, encoding='utf-8', errors='surrogateescape') as f:
                        if f.read() == text:
                            continue
                with open(dst, 'w', encoding='utf-8', errors='surrogateescape') as f:
                    f.write(text)
            elif not os.path.exists(dst) or os.path.getmtime(dst) < os.path.getmtime(src):
                shutil.copy2(src, dst)


if __name__ == '__main__':
    mirror(sys.argv[1], sys.argv[2])
