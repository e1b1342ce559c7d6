"""The test harness's own promises, each through a small test case run by the harness's runner:
steps run in the order they are written, past a tenth, and stop at the first failure; a skip
fails the run; a failing test leaves the screen, the windows and the programs' output as they
were when it failed, and its message says where."""

import io
import os
import tempfile

from harness.case import EndToEndTest
from harness.failure_record import FAILURE_FILE
from harness.runner import Loader, Runner
from harness.xsession import XSession, wait_for

ARGUMENTS = {}
TOOLS = ("Xvfb", "xwd", "xwininfo", "xprop", "xdotool")


def run(case_class, failures_root):
    """Runs `case_class`'s tests as python3 -m harness does; returns the result and its report."""
    report = io.StringIO()
    suite = Loader().loadTestsFromTestCase(case_class)
    result = Runner(failures_root, stream=report, verbosity=2).run(suite)
    return result, report.getvalue()


class Harness(EndToEndTest):
    def setUp(self):
        folder = tempfile.TemporaryDirectory(prefix="risonanza-harness-")
        self.addCleanup(folder.cleanup)
        self.root = folder.name

    def test_steps_run_as_written_and_stop_at_the_first_failure(self):
        ran = []

        def step(number):
            def test(case):
                ran.append(number)
                case.assertNotEqual(number, 11, "step 11 fails")
            return test

        # By name, test_10, test_11 and test_12 would come before test_2.
        steps = {f"test_{number}": step(number) for number in range(1, 13)}
        result, report = run(type("Steps", (EndToEndTest,), dict(steps, steps_in_order=True)),
                             self.root)
        self.assertEqual(ran, list(range(1, 12)), report)
        self.assertEqual(len(result.failures), 1, report)
        self.assertFalse(result.wasSuccessful())

    def test_a_skip_fails_the_run(self):
        class Skipping(EndToEndTest):
            def test_skipped(self):
                self.skipTest("the machine lacks something")

        result, report = run(Skipping, self.root)
        self.assertFalse(result.wasSuccessful())
        self.assertIn("FAILED: 1 skipped, and a skip is a failure", report)

    def test_a_failure_leaves_the_screen_windows_and_output(self):
        class Failing(EndToEndTest):
            def test_fails(self):
                x = XSession(320, 240)
                self.addCleanup(x.close)
                program = x.launch(["sh", "-c", "echo printed by the program; exec sleep 600"],
                                   x.env)
                self.addCleanup(program.kill)
                wait_for("the program's output", lambda: "printed" in open(
                    program.output_path).read())
                self.fail("the check that fails")

        result, report = run(Failing, self.root)
        self.assertEqual(len(result.failures), 1, report)
        [name] = os.listdir(self.root)
        self.assertTrue(name.endswith("Failing.test_fails"), name)
        folder = os.path.join(self.root, name)
        self.assertIn(f"when this failed: {folder}", report)
        with open(os.path.join(folder, FAILURE_FILE)) as failure:
            self.assertIn("the check that fails", failure.read())
        with open(os.path.join(folder, "screen.png"), "rb") as screen:
            self.assertEqual(screen.read(8), b"\x89PNG\r\n\x1a\n")
        with open(os.path.join(folder, "windows.txt")) as windows:
            self.assertIn("Root window id", windows.read())
        [output] = [name for name in os.listdir(folder) if name.startswith("sh-")]
        with open(os.path.join(folder, output)) as printed:
            self.assertEqual(printed.read(), "printed by the program\n")
        # The test's cleanups ran after the record: no server is left.
        self.assertEqual(XSession.open_sessions, [])

