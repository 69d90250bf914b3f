#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets into tests/fuzz/corpus/TARGET/
from the script tests and their fixtures, with the hostile inputs that once
exhausted the stack, memory or time (deep nesting, long chains, long
alternatives). The output is committed; run again when the tests change.
Files are named by a hash of their content, so a second run adds only what
is new.

usage: tools/fuzzing/make_seeds.py [ROOT]
"""
import glob
import hashlib
import os
import re
import sys

root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..')
corpus = os.path.join(root, 'tests', 'fuzz', 'corpus')


def sjis(text):
    return text.encode('cp932', errors='replace')


def put(target, data):
    if isinstance(data, str):
        data = sjis(data)
    folder = os.path.join(corpus, target)
    os.makedirs(folder, exist_ok=True)
    name = 'seed-' + hashlib.sha1(data).hexdigest()[:16]
    with open(os.path.join(folder, name), 'wb') as f:
        f.write(data)


def scripts():
    for path in sorted(glob.glob(os.path.join(root, 'tests', 'scripts', '**', '*.yrh'), recursive=True)):
        if '.files' + os.sep in path:
            continue
        with open(path, 'rb') as f:
            raw = f.read()
        try:
            yield path, sjis(raw.decode('utf-8')) if not path.endswith('.sjis.yrh') else raw
        except UnicodeDecodeError:
            yield path, raw


def fixtures(*patterns):
    for pattern in patterns:
        for path in sorted(glob.glob(os.path.join(root, 'tests', 'scripts', '**', pattern), recursive=True)):
            with open(path, 'rb') as f:
                yield f.read()


# Source preparation and the executor: the script tests themselves.
quiet_families = ('core', 'control', 'strings', 'tables', 'math', 'errors', 'time', 'regex', 'xml', 'startup')
for path, text in scripts():
    if len(text) <= 8192:
        put('prepare', text)
        family = os.path.relpath(path, os.path.join(root, 'tests', 'scripts')).split(os.sep)[0]
        if family in quiet_families:
            put('executor', text)
for hostile in ['A = ' + '(' * 5000 + '1' + ')' * 5000,
                '「' + '{' * 3000 + 'A' + '}' * 3000 + '」を、表示',
                '※' + 'あ' * 20000,
                'もし、' * 2000 + '1ならば「x」を、表示',
                '「x」を、表示 ' * 3000 + ')' * 500,
                '*' + 'ラベル' * 3000 + '\r\n戻る',
                '\x81']:
    put('prepare', hostile)
    put('executor', hostile)
put('executor', 'エラーを無視\r\nIを、1から、3000まで、繰り返す(「x」を、未定義命令)\r\nエラーメッセージを、表示\r\n')
put('executor', 'Aは、1\r\nA#100000000000は、1\r\n')
put('executor', '「a」を、100000000000行目へ、「x」を、行挿入\r\n')
put('executor', 'Bに、10000000000バイトを、確保\r\n')
put('executor', '「1\r\n99999999999\r\n-99999999999\r\n1e308\r\n-1e308」を、数値ソート\r\nそれを、表示\r\n')

# The calculator: the right-hand sides of the scripts' assignments.
formulas = set()
for _, text in scripts():
    for line in text.split(b'\n'):
        m = re.match(rb'^\s*[^\s=]+\s*=\s*(.+?)\s*$', line)
        if m and len(m.group(1)) < 400:
            formulas.add(m.group(1))
for formula in sorted(formulas)[:300]:
    put('calculator', formula)
for hostile in ['(' * 3000 + '1' + ')' * 3000, '(1+' * 400 + '1+' + ')' * 400, '-' * 20000 + '1',
                '1' + '+1' * 20000, '「a」&' * 5000 + '「b」', '$FFFFFFFFFFFFFFFFFFFF', '1.0e99999 * 1e308',
                '(' * 200 + '1+' + ')' * 200]:
    put('calculator', hostile)

# Tables and their conditions: a table, NUL, a condition.
table = '名前,年齢,日付\r\n山田,30,2003/07/06\r\n"佐藤, 花子",25,2001/01/01\r\n鈴木,"4""5",1999-12-31 10:00\r\n'
for condition in ['年齢>20', '年齢 >= 25 AND 名前="山*"', '(年齢<26 OR 年齢>29) AND 日付>#2000/01/01',
                  '名前=`佐藤*` または 年齢=30', '年齢=30 かつ 名前<>"鈴木"', '(((年齢=30)))', '不明=1', '年齢!1',
                  '年齢=1' + ' AND 年齢=1' * 20000, '(' * 20000 + '年齢=1' + ')' * 20000,
                  '年齢=1' + ' OR (年齢=2' * 3000 + ')' * 3000, '(年齢=1']:
    put('csv', sjis(table) + b'\0' + sjis(condition))
for csv in fixtures('*.csv'):
    put('csv', csv + b'\0' + sjis('a=1'))
put('csv', b'"' * 5000 + b'\0')
put('csv', (b'a,' * 3000 + b'\r\n') * 3 + b'\0')

# The wildcard matcher: a text, NUL, a pattern.
for text, pattern in [('abc.txt', '*.txt'), ('日本語.txt', '日本*'), ('abc', 'a?c'), ('a[b]c', 'a[[]b]c'),
                      ('file1', 'file[0-9]'), ('りんご', '[=みかん|りんご|ぶどう]'), ('x', '[!a-z]'),
                      ('a' * 3000, '*a' * 40 + 'b'), ('b', '[=' + '|'.join('w%d' % i for i in range(5000)) + ']'),
                      ('a' * 200, '[' * 3000), ('表ソ十', '*ソ*'), ('', '*'),
                      ('a' * 13600, '*[*a]b' * 40 + 'c')]:
    put('wildcard', sjis(text) + b'\0' + sjis(pattern))

# Code conversion: one text in every code, and broken escapes.
sample = 'こんにちは、世界。ｶﾀｶﾅ 123 ①'
put('jcode', sjis(sample))
put('jcode', sample.encode('euc_jp', errors='replace'))
put('jcode', sample.encode('iso2022_jp', errors='replace'))
put('jcode', b'\x1b$B' + b'\x7f' * 100 + b'\x1b(B')
put('jcode', b'=?ISO-2022-JP?B?GyRCJDMkcyRLJEEkTxsoQg==?= =?UTF-8?Q?=E3=81=82?=')
put('jcode', b'From a@b\r\nSubject: x\r\n\r\nbody\r\nFrom c@d\r\n')
put('jcode', b'\x8e' * 500 + b'\xff\x00\x1b')

# XML and HTML: the fixtures, and deep or broken documents.
for document in fixtures('*.html', '*.xml'):
    put('xml', document)
for document in ['<?xml version="1.0" encoding="Shift_JIS"?><a x="1"><b>t</b><c/><!-- c --><![CDATA[<x>]]></a>',
                 '<a x="1"><b>t</b><c/></a>', '<html><body><p>段落<br><p>次</body></html>',
                 '<a>' * 5000 + '</a>' * 5000, '<a x="' + 'x' * 1000, '<!DOCTYPE x [<!ENTITY a "b">]><x>&a;&#x41;&#65;&amp;</x>',
                 '<' * 2000, '<a b=c d="e" f=\'g\'/>']:
    put('xml', document)

# The regex bridge: an operator, NUL, a subject.
for op, subject in [('([a-z]+)([0-9]+)', 'abc123'), ('m/b/i', 'ABC'), ('表(ソ).', '発表ソフト'), ('m/\\d+/g', 'a1b22c333'),
                    (',\\s*', 'りんご, みかん,ぶどう'), ('s#(\\d+)/(\\d+)/(\\d+)#$3.$2.$1#', '2003/07/06'),
                    ('tr/a-z/A-Z/', 'abc'), ('(a*)*b', 'a' * 64), ('m/(', 'x'), ('s/a/\\x{ffffffff}/', 'a'),
                    ('(?<n>a)\\k<n>', 'aa'), ('m/./g', '')]:
    put('regex', sjis(op) + b'\0' + sjis(subject))

# The option languages and MML.
for options in ['-r2 -a0 -jm9 -x0', '-r1 -p1', '-m2 -jn1 -c1', '-x0 -gw -gx -l -jp -o -ji -jso -jse -h -n -y',
                '-' * 300, '-r9999999999', '']:
    put('archiveoptions', options)
for mml in ['cdefgab', 't120 l8 o4 c d e f g a b > c', '@1 v15 c4. d8 e&e f+ g- a# b', '[cde:fg]3', 'c;d;e',
            'cdx', 'c d [e', 'c]', '[' * 500 + 'c' + ']99' * 500, 't4 l1 ' + 'c' * 3000, 'o10 >>>> c < < <']:
    put('mml', mml)

# Mail and INI files: the fixtures, and broken ones.
for mail in fixtures('*.eml'):
    put('mail', mail)
put('mail', b'Subject: =?ISO-2022-JP?B?GyRC?=\r\nContent-Type: multipart/mixed; boundary=x\r\n\r\n--x\r\n'
            b'Content-Type: text/plain; charset=utf-8\r\nContent-Transfer-Encoding: quoted-printable\r\n\r\n=E3=81=82=\r\n--x--\r\n')
put('mail', b'Content-Type: multipart/mixed; boundary=a\r\n\r\n' + b'--a\r\nContent-Type: multipart/mixed; boundary=a\r\n\r\n' * 2000)
for ini in fixtures('*.ini'):
    put('ini', ini + b'\0section\0key')
put('ini', sjis('[設定]\r\nキー=値\r\n;注釈\r\n[空]\r\n') + b'\0' + sjis('設定') + b'\0' + sjis('キー'))
put('ini', b'[' * 2000 + b'\0[\0=')

# The scrambled files and containers are made by the runtime (ファイル合成,
# 暗号化して保存): see tests/fuzz/README.md.
