#!/usr/bin/python3
"""Writes the header of named message numbers from the shipped message texts.

Usage:
    make_message_ids.py <output header> <messages .tsv>...

Each data line of a message file is "number<TAB>name<TAB>Russian<TAB>English"; blank lines and
lines starting with "#" are skipped. The header declares the message number type `orv::MessageId`
(`orv::Msg::Id`): an enumeration in namespace orv::Msg with one `<name> = <number>` per message,
sorted by number, the English text as its comment, and `FreeText = 0` first (a box that shows a
free text, not a stored message). A message number reads as a whole number wherever one is
wanted, but a bare number never becomes a message number: code names the message it means.
A malformed line, or a number or name used twice (in any of the files), is printed as
"<file>:<line>: <what is wrong>" and nothing is written, so the build stops there.
"""
import os
import re
import sys

NAME = re.compile(r'[A-Z][A-Za-z0-9]*\Z')
RESERVED = {'FreeText': 'it is the free-text box (number 0)', 'Id': 'it is the type of the names'}
NUMBER = re.compile(r'[1-9][0-9]*\Z')
INT_MAX = 2**31 - 1
FIELDS = ('number', 'name', 'Russian', 'English')


def one_line(text):
    """The text as it reads on one line: escaped breaks and tabs become spaces."""
    text = text.replace('\\n', ' ').replace('\\t', ' ')
    return ' '.join(text.split())


def read_messages(paths):
    """The messages of the files as (number, name, English) and the faults found."""
    messages = []
    faults = []
    numbers = {}
    names = {}
    for path in paths:
        try:
            with open(path, encoding='utf-8') as fh:
                lines = fh.read().split('\n')
        except (OSError, UnicodeDecodeError) as e:
            faults.append(f'{path}: cannot be read: {e}')
            continue
        for lineno, line in enumerate(lines, 1):
            line = line.rstrip('\r')
            if not line.strip() or line.startswith('#'):
                continue
            where = f'{path}:{lineno}'
            cells = [c.strip() for c in line.split('\t')]
            if len(cells) != len(FIELDS):
                faults.append(f'{where}: {len(cells)} tab-separated fields, expected {len(FIELDS)} '
                              f'({", ".join(FIELDS)})')
                continue
            number_text, name, russian, english = cells
            if not NUMBER.match(number_text) or int(number_text) > INT_MAX:
                faults.append(f'{where}: message number "{number_text}" is not a whole number above 0')
                continue
            number = int(number_text)
            if not NAME.match(name):
                faults.append(f'{where}: message name "{name}" is not a CamelCase identifier '
                              '(a capital letter, then letters and digits)')
                continue
            if not russian or not english:
                faults.append(f'{where}: message {number} has no '
                              f'{"Russian" if not russian else "English"} text')
                continue
            if name in RESERVED:
                faults.append(f'{where}: message name {name} is reserved: {RESERVED[name]}')
                continue
            doubled = False
            if number in numbers:
                faults.append(f'{where}: message number {number} is already used at {numbers[number]}')
                doubled = True
            if name in names:
                faults.append(f'{where}: message name {name} is already used at {names[name]}')
                doubled = True
            if doubled:
                continue
            numbers[number] = where
            names[name] = where
            messages.append((number, name, one_line(english)))
    return sorted(messages), faults


def header(messages):
    out = [
        '// Generated at build time from resources/lang/messages/*.tsv by tools/make_message_ids.py.',
        '// Edit the message files, not this one.',
        '#pragma once',
        '',
        'namespace orv::Msg {',
        '',
        '// A message number. It reads as a whole number (a box request, a comparison), but no whole',
        '// number becomes one by itself: where a message is meant, the code names it.',
        'enum Id : int {',
        '    // No stored message: the box shows the free text it is given, as it stands.',
        '    FreeText = 0,',
    ]
    for number, name, english in messages:
        # Quoted, so that a text ending in a backslash cannot join the next line to the comment.
        out.append(f'    // "{english}"')
        out.append(f'    {name} = {number},')
    out += ['};', '', '} // namespace orv::Msg', '', 'namespace orv {', 'using MessageId = Msg::Id;', '}', '']
    return '\n'.join(out)


def main(argv):
    if len(argv) < 3:
        sys.stderr.write(__doc__)
        return 2
    output, paths = argv[1], argv[2:]
    messages, faults = read_messages(paths)
    if faults:
        for f in faults:
            sys.stderr.write(f'error: {f}\n')
        if os.path.exists(output):
            os.remove(output)   # a stale header must not outlive a broken message file
        return 1
    os.makedirs(os.path.dirname(os.path.abspath(output)), exist_ok=True)
    text = header(messages)
    try:
        with open(output, encoding='utf-8') as fh:
            if fh.read() == text:
                return 0   # unchanged: the sources that include it need no rebuild
    except OSError:
        pass
    temp = output + '.tmp'
    with open(temp, 'w', encoding='utf-8') as fh:
        fh.write(text)
    os.replace(temp, output)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
