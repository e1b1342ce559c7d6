"""How every end-to-end test runs (python3 -m harness): unittest's runner, except that

- a skipped test fails the run: a test skips when the machine lacks something it needs, and a
  green run must mean that everything was checked;
- a failing test is recorded at once, while its windows are still on the screen
  (harness.failure_record), and its failure message names the record's folder;
- a class of steps (EndToEndTest.steps_in_order) runs its tests in the order they are written,
  and its first failure ends the run."""

import fnmatch
import os
import unittest

from harness import failure_record
from harness.xsession import XSession


class Loader(unittest.TestLoader):
    """unittest's loader, except that a class of steps gives its tests in the order they are
    written: by name, test_10 would come before test_2."""

    def getTestCaseNames(self, testCaseClass):
        if not getattr(testCaseClass, "steps_in_order", False):
            return super().getTestCaseNames(testCaseClass)
        names = []
        for klass in reversed(testCaseClass.__mro__):
            for name, value in vars(klass).items():
                if (name.startswith(self.testMethodPrefix) and callable(value)
                        and name not in names and self._selected(testCaseClass, name)):
                    names.append(name)
        return names

    def _selected(self, case_class, name):
        """Whether -k patterns, if given, select the test."""
        full_name = f"{case_class.__module__}.{case_class.__qualname__}.{name}"
        return not self.testNamePatterns or any(
            fnmatch.fnmatchcase(full_name, pattern) for pattern in self.testNamePatterns)


class Result(unittest.TextTestResult):
    failures_root = None  # where the records go, given by the Runner

    def wasSuccessful(self):
        return super().wasSuccessful() and not self.skipped

    def addError(self, test, err):
        self._record(test, err)
        super().addError(test, err)
        self._end_steps(test)

    def addFailure(self, test, err):
        self._record(test, err)
        super().addFailure(test, err)
        self._end_steps(test)

    def addSubTest(self, test, subtest, err):
        if err is not None:
            self._record(subtest, err)
        super().addSubTest(test, subtest, err)
        if err is not None:
            self._end_steps(test)

    def _record(self, test, err):
        # A test with nothing on a screen (a console program under Wine) has only its message.
        if not XSession.open_sessions:
            return
        folder = os.path.join(self.failures_root, failure_record.folder_name(test.id()))
        failure_record.record(folder, self._exc_info_to_string(err, test))
        err[1].add_note(f"The screen, its windows and the programs' output when this failed: "
                        f"{folder}")

    def _end_steps(self, test):
        # Each step needs the ones before it: after a failed one the rest would fail for it.
        if getattr(test, "steps_in_order", False):
            self.stop()


class Runner(unittest.TextTestRunner):
    resultclass = Result

    def __init__(self, failures_root, **kwargs):
        super().__init__(**kwargs)
        self.failures_root = failures_root

    def _makeResult(self):
        result = super()._makeResult()
        result.failures_root = self.failures_root
        return result

    def run(self, test):
        result = super().run(test)
        if result.skipped:
            self.stream.writeln(f"FAILED: {len(result.skipped)} skipped, and a skip is a failure")
        return result


def run_module(module, argv, failures_root):
    """Runs the test cases of `module` with unittest's command line `argv` (options and test
    names), records failures under `failures_root`, and exits."""
    failure_record.clear_old_records(failures_root)
    unittest.main(module=module, argv=argv, testLoader=Loader(),
                  testRunner=Runner(failures_root, verbosity=2))
