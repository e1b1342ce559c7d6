"""What every test and script that uses the real program shares. Every end-to-end test runs
through its one command, python3 -m harness (__main__), as a module of cases derived from one base
(case), run by a runner for which a skipped test fails and a failing one leaves a record of the
screen (runner, failure_record). Beneath them: a private X server and the tools that stand for a
person's hands and eyes (xsession, xtest), private Wayland desktops (weston, mutter_wayland and
kwin_wayland, over compositor), the windows as designed (layout), the drivers of the program (one
of the main window, main_window; the program as a screen reader reaches it, atspi; the Windows
program under Wine, wine_program, in a Wine prefix, wine) and the Italian locale (italian_locale).

Scripts find it with the repository's tests/ folder on PYTHONPATH, as CTest and the scripts in
scripts/ and bench/ set it."""
