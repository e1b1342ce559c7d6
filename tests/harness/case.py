"""The one base of every end-to-end test case.

A test module names what its command line gives and the tools it needs:

    ARGUMENTS = {"program": path}       # python3 -m harness this_test.py PROGRAM
    TOOLS = ("Xvfb", "xdotool")

and its cases, subclasses of EndToEndTest, read the arguments as self.arguments.program. Run
through python3 -m harness (harness.runner), a failing test leaves what the screen showed, the
windows and the programs' output, and names the folder in its failure message."""

import os
import unittest


def path(text):
    """An argument that names a file or folder: made absolute, so that it means the same
    whichever folder the test runs in."""
    return os.path.abspath(text)


def one_of(*choices):
    """An argument that must be one of `choices`."""
    def check(text):
        if text not in choices:
            raise ValueError(f"{text!r} is none of {', '.join(choices)}")
        return text
    return check


class EndToEndTest(unittest.TestCase):
    # What the command line gave, by the names of the module's ARGUMENTS; set by
    # python3 -m harness before any test runs.
    arguments = None

    # True for a class of steps, each of which needs the ones before it: they run in the order
    # they are written (by name, test_10 would run before test_2), and the first that fails
    # ends the run.
    steps_in_order = False
