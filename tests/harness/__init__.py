"""What every test and script that uses the real program shares: a private X server and the tools
that stand for a person's hands and eyes (xsession), private Wayland desktops (weston,
mutter_wayland and kwin_wayland, over compositor), the windows as designed (layout), one driver of
the main window (main_window), the Italian locale (italian_locale) and a test runner for which a
skipped test is a failure (runner).

Scripts find it with the repository's tests/ folder on PYTHONPATH, as CTest and the scripts in
scripts/ and bench/ set it."""
