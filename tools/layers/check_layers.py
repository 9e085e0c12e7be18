#!/usr/bin/python3
"""Fails when a source file includes a header of a layer above its own.

The layers and their folders are written once, in src/layers.txt. A line "only <folder> from
<folder or file>..." there says that only those (and the folder itself) include the folder's
headers, whatever their layer. Usage:
    check_layers.py <src folder> [<layers file>]
Prints each wrong include as "file:line: includes <header> (layer A above layer B)".
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SEPARATE = ('controls', 'news')   # deliverables of their own: only their own folder


def read_layers(path):
    """The layers, lowest first, as (name, folders); and the closed folders, as (folder, those
    that may include it)."""
    layers = []
    closed = []
    for line in open(path, encoding='utf-8'):
        line = line.split('#', 1)[0].strip()
        if not line:
            continue
        name, *folders = line.split()
        if name == 'only':
            if len(folders) < 3 or folders[1] != 'from':
                raise SystemExit(f'{path}: "only" reads "only <folder> from <folder or file>...": {line}')
            closed.append((folders[0], folders[2:]))
            continue
        layers.append((name, folders))
    return layers, closed


def within(rel, folder):
    return rel == folder or rel.startswith(folder + '/')


def layer_of(rel, layers):
    """Index of the layer of a path relative to src/, or None for a separate deliverable."""
    parts = rel.split('/')
    if parts[0] in SEPARATE:
        return None
    if 'gui' in parts[:-1]:
        return len(layers) - 1
    for i, (_, folders) in enumerate(layers):
        for f in folders:
            if rel == f or rel.startswith(f + '/'):
                return i
    raise SystemExit(f'{rel}: its folder is in no layer of the layers file')


def check(src, layers_file):
    layers, closed = read_layers(layers_file)
    faults = []
    for dirpath, _, files in os.walk(src):
        for fn in files:
            if not fn.endswith(('.h', '.cpp')):
                continue
            path = os.path.join(dirpath, fn)
            rel = os.path.relpath(path, src)
            mine = layer_of(rel, layers)
            with open(path, encoding='utf-8') as fh:
                for lineno, line in enumerate(fh, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    inc = m.group(1)
                    if mine is None:
                        top = rel.split('/')[0]
                        target = os.path.normpath(os.path.join(os.path.dirname(rel), inc))
                        if not (target.startswith(top + '/') or inc.split('/')[0] in ('hosting',) or
                                os.path.exists(os.path.join(src, top, inc))):
                            faults.append(f'{rel}:{lineno}: includes {inc} (outside its own deliverable)')
                        continue
                    if not os.path.exists(os.path.join(src, inc)):
                        # A header beside the file (moc output, a private header of the folder).
                        continue
                    for folder, reachers in closed:
                        if within(inc, folder) and not any(within(rel, r) for r in [folder] + reachers):
                            faults.append(f'{rel}:{lineno}: includes {inc} '
                                          f'(only {", ".join(reachers)} include {folder})')
                    theirs = layer_of(inc, layers)
                    if theirs is None:
                        faults.append(f'{rel}:{lineno}: includes {inc} (a separate deliverable)')
                    elif theirs > mine:
                        faults.append(f'{rel}:{lineno}: includes {inc} '
                                      f'(layer {layers[theirs][0]} above layer {layers[mine][0]})')
    return faults


def main():
    if len(sys.argv) < 2:
        raise SystemExit(__doc__)
    src = sys.argv[1]
    layers_file = sys.argv[2] if len(sys.argv) > 2 else os.path.join(src, 'layers.txt')
    faults = check(src, layers_file)
    for f in sorted(faults):
        print(f)
    if faults:
        print(f'{len(faults)} include(s) point up a layer')
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
