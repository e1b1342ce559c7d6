#!/usr/bin/env python3
"""A failure while the windows are created at start-up: the "Application Error" box names the
failure's class, the executable's file name, where it happened and its message; OK ends the
program with exit code 1.

Usage: startup_failure_test.py PATH-TO-risonanza_startup_failure [unittest arguments]"""

import os
import sys
import unittest

sys.dont_write_bytecode = True  # nothing written into the source tree
from harness.runner import run_tests  # noqa: E402
from harness.xsession import PATIENCE, XSession, end_program, wait_for  # noqa: E402

PROGRAM = None


class StartupFailure(unittest.TestCase):
    def test_box_then_exit_code_1(self):
        with XSession() as x:
            process = x.start(PROGRAM)
            try:
                box = x.window_named(process.pid, "Application Error")
                wait_for("the box to take the focus", lambda: x.focus() == box)
                text = x.copied("ctrl+c")
                self.assertEqual(
                    text, "Exception EZeroDivide in module " + os.path.basename(PROGRAM) +
                    " at TForm1 creation.\nFloating point division by zero.")
                self.assertIsNone(process.poll(), "the program must wait for the box's answer")
                x.key("Return")
                self.assertEqual(process.wait(PATIENCE), 1)
            finally:
                end_program(process)


def main():
    global PROGRAM
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    run_tests()


if __name__ == "__main__":
    main()
