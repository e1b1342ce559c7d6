"""unittest's command line, except that a skipped test fails the run: a test skips when the machine
lacks something it needs, and a green run must mean that everything was checked."""

import unittest


class _Result(unittest.TextTestResult):
    def wasSuccessful(self):
        return super().wasSuccessful() and not self.skipped


class _Runner(unittest.TextTestRunner):
    resultclass = _Result

    def run(self, test):
        result = super().run(test)
        if result.skipped:
            self.stream.writeln(f"FAILED: {len(result.skipped)} skipped, and a skip is a failure")
        return result


def run_tests(failfast=False):
    """Runs the calling script's test cases, with sys.argv's remaining arguments, and exits."""
    unittest.main(module="__main__", testRunner=_Runner, verbosity=2, failfast=failfast)
