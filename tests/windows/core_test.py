"""The core built for Windows gives the bits the Linux build gives: the same driver, built both
ways, is run natively and under Wine, and the two outputs must be equal byte for byte."""

import os
import subprocess

from harness.case import EndToEndTest, path
from harness.wine import WinePrefix

ARGUMENTS = {"native_driver": path, "windows_driver": path, "wine_prefix": path}
TOOLS = ()

# Cases of each kind the driver prints.
CASES = "20000"


def first_difference(native, windows, names=("Linux", "Windows"), alike=bytes.__eq__):
    """The first pair of lines that are not `alike`, or how the line counts differ."""
    a, b = native.split(b"\n"), windows.split(b"\n")
    width = max(map(len, names)) + 1
    for number, (x, y) in enumerate(zip(a, b), 1):
        if not alike(x, y):
            return (f"line {number}:\n  {names[0] + ':':{width}} {x[:300]!r}\n"
                    f"  {names[1] + ':':{width}} {y[:300]!r}")
    return f"the outputs have {len(a)} and {len(b)} lines"


class CoreUnderWine(EndToEndTest):
    def test_same_bits_on_linux_and_under_wine(self):
        linux = subprocess.run([self.arguments.native_driver, CASES], capture_output=True,
                               check=True, timeout=300).stdout

        # Console programs only: no display for Wine to open.
        prefix = WinePrefix(self.arguments.wine_prefix, {
            k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")})
        prefix.ensure()
        code, output = prefix.run(self.arguments.windows_driver, CASES, timeout=600)
        self.assertEqual(code, 0, "the Windows driver failed")

        lines = linux.count(b"\n")
        counts = {kind: linux.count(b"\n" + kind) for kind in (b"read", b"write", b"circuit",
                                                               b"plot")}
        self.assertTrue(lines >= 1000 and min(counts.values()) > 0,
                        f"the driver printed too little to compare: {counts}")
        if linux != output:
            self.fail("the Windows build differs from the Linux build at " +
                      first_difference(linux, output))
        print(f"same {lines} lines on Linux and under Wine: " +
              ", ".join(f"{n} {k.decode()}" for k, n in counts.items()))
