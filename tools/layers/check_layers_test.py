#!/usr/bin/python3
"""The layer check itself: a tree with an include that points up fails, the same tree without
it passes, and a folder that no layer names is refused."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'check_layers.py')
LAYERS = """\
db        db
session   session
windows   shell
"""


def tree(files, layers=LAYERS):
    root = tempfile.mkdtemp()
    with open(os.path.join(root, 'layers.txt'), 'w') as f:
        f.write(layers)
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, 'w') as f:
            f.write(text)
    return root


def run(root):
    return subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)


class LayerCheck(unittest.TestCase):
    def test_includes_that_point_down_pass(self):
        root = tree({'db/a.h': '#pragma once\n', 'session/b.cpp': '#include "db/a.h"\n',
                     'session/gui/w.cpp': '#include "shell/m.h"\n', 'shell/m.h': '#include "session/b.h"\n',
                     'session/b.h': '#include "db/a.h"\n'})
        result = run(root)
        self.assertEqual(result.returncode, 0, result.stdout)

    def test_an_include_of_a_higher_layer_fails_and_names_it(self):
        root = tree({'db/a.h': '#include "session/b.h"\n', 'session/b.h': '#pragma once\n'})
        result = run(root)
        self.assertEqual(result.returncode, 1)
        self.assertIn('db/a.h:1: includes session/b.h (layer session above layer db)', result.stdout)

    def test_a_closed_folder_is_included_only_from_the_folders_it_names(self):
        layers = LAYERS.replace('windows   shell', 'windows   shell main.cpp') + 'only shell from session/gui main.cpp\n'
        files = {'shell/m.h': '#pragma once\n', 'shell/n.cpp': '#include "shell/m.h"\n',
                 'session/gui/w.cpp': '#include "shell/m.h"\n', 'main.cpp': '#include "shell/m.h"\n'}
        self.assertEqual(run(tree(files, layers)).returncode, 0)
        files['session/gui/other/x.cpp'] = '#include "shell/m.h"\n'
        files['session/y/gui/z.cpp'] = '#include "shell/m.h"\n'
        result = run(tree(files, layers))
        self.assertEqual(result.returncode, 1)
        self.assertNotIn('session/gui/other/x.cpp', result.stdout)
        self.assertIn('session/y/gui/z.cpp:1: includes shell/m.h (only session/gui, main.cpp include shell)',
                      result.stdout)
        self.assertEqual(result.stdout.count('includes'), 1, result.stdout)

    def test_a_folder_no_layer_names_is_refused(self):
        root = tree({'stray/x.cpp': '#include "db/a.h"\n', 'db/a.h': '#pragma once\n'})
        result = run(root)
        self.assertNotEqual(result.returncode, 0)
        self.assertIn('stray/x.cpp', result.stdout + result.stderr)


if __name__ == '__main__':
    unittest.main()
