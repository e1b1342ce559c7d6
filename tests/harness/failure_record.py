"""What a failing end-to-end test leaves behind, in a folder of its own: the failure (failure.txt)
and, for every private X server still open, its screen (screen.png), its windows (windows.txt)
and what the programs started there printed, with the logs of the desktop's services
(<name>-<pid>-output.txt, <compositor>-log.txt). A red run so shows what the screen looked like
when the test failed, not after its windows were closed.

The folders go under $RISONANZA_E2E_FAILURES, which CTest sets to the build's
e2e-failures/<test name>; a run by hand without it uses one in the temporary folder."""

import os
import re
import shutil
import tempfile

from harness.xsession import XSession

ROOT_VARIABLE = "RISONANZA_E2E_FAILURES"
# Written first into every record: a folder holding it is a record, which a later run may remove.
FAILURE_FILE = "failure.txt"


def failures_root(name):
    """The folder the records of the test run `name` go under."""
    root = os.environ.get(ROOT_VARIABLE) or os.path.join(tempfile.gettempdir(),
                                                         "risonanza-e2e-failures", name)
    return os.path.abspath(root)


def clear_old_records(root):
    """Removes the records an earlier run left under `root`, so that every record there is this
    run's; anything else under it is left alone."""
    if not os.path.isdir(root):
        return
    for entry in os.scandir(root):
        if entry.is_dir() and os.path.exists(os.path.join(entry.path, FAILURE_FILE)):
            shutil.rmtree(entry.path)


def folder_name(test_id):
    """A file name for a test: its id without the module, e.g. "EndToEnd.test_p_zero", with a
    subtest's parameters after a dash."""
    name = test_id.split(".", 1)[1] if test_id.count(".") >= 2 else test_id
    return re.sub(r"[^A-Za-z0-9._]+", "-", name).strip("-")


def record(folder, failure):
    """Writes `failure` (the failure as text) and every open X session's screen, windows and
    outputs into `folder`. What cannot be read (a server that has gone) is said in its place;
    nothing here may hide the failure itself."""
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, FAILURE_FILE), "w") as out:
        out.write(failure)
    sessions = list(XSession.open_sessions)
    for x in sessions:
        prefix = f"display{x.env['DISPLAY'].lstrip(':')}-" if len(sessions) > 1 else ""
        _save(os.path.join(folder, prefix + "screen.png"), x.screenshot)
        _save(os.path.join(folder, prefix + "windows.txt"), lambda path: _write(path,
                                                                                 x.window_list()))
        for name, source in x.outputs:
            _save(os.path.join(folder, f"{prefix}{name}.txt"),
                  lambda path, source=source: shutil.copyfile(source, path))


def _write(path, text):
    with open(path, "w") as out:
        out.write(text)


def _save(path, write):
    try:
        write(path)
    except Exception as error:  # noqa: BLE001 - the record goes on without this part
        _write(path + ".missing", f"could not be saved: {error}\n")
