"""The one command every end-to-end test runs through, under CTest as by hand (with the
repository's tests/ folder on PYTHONPATH):

    python3 -m harness TEST.py ARGUMENT... [unittest's options and test names]

runs the test cases of TEST.py with the arguments its ARGUMENTS name (harness.case), once the
tools its TOOLS name are found; and

    python3 -m harness --desktop weston|mutter_wayland|kwin_wayland PROGRAM [ARGUMENT...]

runs PROGRAM on a private Wayland desktop (harness.weston, harness.mutter_wayland,
harness.kwin_wayland) and exits with its exit code. It finds WAYLAND_DISPLAY and XDG_RUNTIME_DIR
for the compositor, DISPLAY for the X server beneath it (where input goes),
RISONANZA_WAYLAND_COMPOSITOR ("weston", "mutter" or "kwin") and, for a compositor nested in an X
window, RISONANZA_WAYLAND_OUTPUT_WINDOW, that window.

Either way a failure leaves a record (harness.failure_record) under $RISONANZA_E2E_FAILURES, and
says where."""

import importlib
import importlib.util
import os
import sys
import time
import types

sys.dont_write_bytecode = True  # nothing written into the source tree

from harness import failure_record  # noqa: E402
from harness.case import EndToEndTest  # noqa: E402
from harness.runner import run_module  # noqa: E402
from harness.xsession import require_tools  # noqa: E402

# The desktops by their name on the command line: module and class.
DESKTOPS = {
    "weston": ("harness.weston", "Weston"),
    "mutter_wayland": ("harness.mutter_wayland", "MutterWayland"),
    "kwin_wayland": ("harness.kwin_wayland", "KwinWayland"),
}

# Where a program run on a desktop may leave pictures of its own when it fails: its record's
# folder (the Wayland test saves the compositor's output there as a step fails).
FOLDER_VARIABLE = "RISONANZA_FAILURE_FOLDER"


def usage(text=""):
    sys.exit(f"{text}\n\n{__doc__}" if text else __doc__)


def load_test_module(path):
    name = os.path.splitext(os.path.basename(path))[0]
    spec = importlib.util.spec_from_file_location(name, path)
    if spec is None:
        usage(f"no test module {path}")
    module = importlib.util.module_from_spec(spec)
    sys.modules[name] = module
    spec.loader.exec_module(module)
    return module


def run_test_module(path, argv):
    module = load_test_module(os.path.abspath(path))
    names = list(module.ARGUMENTS)
    if len(argv) < len(names):
        usage(f"{module.__doc__}\n\nUsage: python3 -m harness {path} "
              + " ".join(name.upper() for name in names))
    given = {}
    for name, text in zip(names, argv):
        try:
            given[name] = module.ARGUMENTS[name](text)
        except ValueError as error:
            usage(f"{name}: {error}")
    require_tools(*module.TOOLS)
    EndToEndTest.arguments = types.SimpleNamespace(**given)
    run_module(module, [path] + argv[len(names):],
               failure_record.failures_root(module.__name__))


def run_on_desktop(name, command):
    if name not in DESKTOPS:
        usage(f"no desktop {name!r}")
    module_name, class_name = DESKTOPS[name]
    desktop_class = getattr(importlib.import_module(module_name), class_name)
    require_tools("Xvfb", "wayland-info", *desktop_class.tools)
    program = os.path.basename(command[0])
    root = failure_record.failures_root(f"{name}-{program}")
    failure_record.clear_old_records(root)
    folder = os.path.join(root, program)
    with desktop_class() as desktop:
        process = desktop.x.launch(command, dict(desktop.env, **{FOLDER_VARIABLE: folder}))
        code = pass_on_output(process)
        if code != 0:
            print(f"--- {desktop.name}'s log ---\n{desktop.log_text()}", file=sys.stderr)
            failure_record.record(folder, f"{' '.join(command)} ended with code {code}\n")
            print(f"The screen, its windows and the programs' output when this failed: {folder}",
                  file=sys.stderr)
    sys.exit(code if code >= 0 else 128 - code)


def pass_on_output(process):
    """Copies what `process` prints to the standard output as it comes, until it ends; returns
    its exit code."""
    with open(process.output_path, "rb") as printed:
        while True:
            ended = process.poll() is not None
            chunk = printed.read()
            if chunk:
                sys.stdout.buffer.write(chunk)
                sys.stdout.flush()
            if ended:
                return process.returncode
            time.sleep(0.1)


def main():
    # The programs a test starts find the harness too (the Wayland test runs harness.xtest), from
    # whichever folder they run in: a PYTHONPATH of "tests" would hold only here.
    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    os.environ["PYTHONPATH"] = os.pathsep.join([here] + [
        folder for folder in os.environ.get("PYTHONPATH", "").split(os.pathsep) if folder])
    arguments = sys.argv[1:]
    if len(arguments) >= 3 and arguments[0] == "--desktop":
        run_on_desktop(arguments[1], arguments[2:])
    elif arguments and arguments[0].endswith(".py"):
        run_test_module(arguments[0], arguments[1:])
    else:
        usage()


if __name__ == "__main__":
    main()
