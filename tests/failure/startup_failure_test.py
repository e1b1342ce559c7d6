"""A failure while the windows are created at start-up: the "Application Error" box names the
failure's class, the executable's file name, where it happened and its message; OK ends the
program with exit code 1."""

import os

from harness.case import EndToEndTest, path
from harness.xsession import PATIENCE, XSession, end_program, wait_for

ARGUMENTS = {"program": path}
TOOLS = ("Xvfb", "xdotool", "xclip")


class StartupFailure(EndToEndTest):
    def test_box_then_exit_code_1(self):
        x = XSession()
        self.addCleanup(x.close)
        process = x.start(self.arguments.program)
        self.addCleanup(end_program, process)
        box = x.window_named(process.pid, "Application Error")
        wait_for("the box to take the focus", lambda: x.focus() == box)
        text = x.copied("ctrl+c")
        self.assertEqual(
            text, "Exception EZeroDivide in module " + os.path.basename(self.arguments.program) +
            " at TForm1 creation.\nFloating point division by zero.")
        self.assertIsNone(process.poll(), "the program must wait for the box's answer")
        x.key("Return")
        self.assertEqual(process.wait(PATIENCE), 1)
