"""The layer check over small trees: which includes it lets through and which
it names, by file and line."""

import unittest

from check_layers import violations

# (including file, what it includes, whether the include runs against the layers)
CASES = [
    ("app/Program.cpp", "settings/Form5.h", False),
    ("app/Program.cpp", "platform/Form.h", False),
    ("app/Program.cpp", "platform/win32/Win32Toolkit.h", True),
    ("app/WinMain.cpp", "platform/win32/Win32Toolkit.h", False),
    ("settings/Form5.cpp", "sound/PlayTone.h", True),
    ("sound/PlayTone.cpp", "settings/LiveSettings.h", False),
    ("sound/PlayTone.cpp", "settings/Form5.h", True),
    ("info/Form3.cpp", "app/Program.h", True),
    ("info/Form3.cpp", "resources/BuildSettings.h", False),
    ("platform/Layout.cpp", "settings/Form5.h", True),
    ("platform/Layout.cpp", "platform/memory/MemoryToolkit.h", True),
    ("platform/memory/MemoryToolkit.cpp", "platform/Form.h", False),
    ("platform/memory/MemoryToolkit.cpp", "platform/win32/Handles.h", True),
    ("platform/win32/Win32Window.cpp", "platform/memory/MemoryToolkit.h", True),
    ("platform/win32/Win32Window.cpp", "resources/resource.h", True),
    ("tests/unit/Form5Test.cpp", "platform/win32/Handles.h", False),
]


class LayersTest(unittest.TestCase):
    def test_cases(self):
        for including, included, wrong in CASES:
            with self.subTest(including=including, included=included):
                files = {including: f'// one job\n#include "{included}"\n', included: ""}
                expected = [(including, 2, included)] if wrong else []
                self.assertEqual([v[:3] for v in violations(files)], expected)

    def test_include_beside_the_file(self):
        # "Handles.h" from platform/win32 is that folder's own file, not a root one.
        files = {"platform/win32/Win32Window.cpp": '#include "Handles.h"\n',
                 "platform/win32/Handles.h": "", "platform/Handles.h": ""}
        self.assertEqual(violations(files), [])
        files = {"platform/Layout.cpp": '#include "win32/Handles.h"\n',
                 "platform/win32/Handles.h": ""}
        self.assertEqual([v[2] for v in violations(files)], ["platform/win32/Handles.h"])


if __name__ == "__main__":
    unittest.main()
