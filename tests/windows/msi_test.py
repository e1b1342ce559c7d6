"""The Windows Installer package as a school's deployment tool uses it, under Wine's msiexec in a
fresh Wine prefix: a silent install for every user of the PC, the installed program through the
Windows end-to-end test, a silent major upgrade to the next version, a downgrade refused with its
message, and a silent uninstall that leaves nothing behind. Also its tables, read with msiinfo.

Its arguments are the Windows build's folder, which holds the release MSI and, in win/release/,
upgrade-test.msi, the same package one version on; the program built there, its test build that
fails at start-up, winread.exe and plot_render for the end-to-end test; and a folder for the Wine
prefix, emptied first."""

import glob
import os
import re
import shutil
import subprocess
import sys

from harness.case import EndToEndTest, path
from harness.wine import WinePrefix
from harness.wine_program import WindowState
from harness.xsession import XSession, wait_for

ARGUMENTS = {"windows_build": path, "program": path, "startup_failure": path, "winread": path,
             "plot_render": path, "wine_prefix": path}
TOOLS = ("msiinfo", "Xvfb", "openbox", "xdotool")
HERE = os.path.dirname(os.path.abspath(__file__))

UNINSTALL_KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall"
PRODUCTS_KEY = r"HKLM\Software\Classes\Installer\Products"
INSTALLED = "drive_c/Program Files/Risonanza"
# Where the Start menu's shortcut may be: the common Start menu, where Windows puts a per-machine
# package's, or the user's, where Wine 8's msiexec puts it whatever the package (its
# ProgramMenuFolder ignores ALLUSERS).
START_MENUS = ("drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs",
               "drive_c/users/*/AppData/Roaming/Microsoft/Windows/Start Menu/Programs")
# A failed installation; a Unix exit status keeps the low byte of Windows' exit code.
ERROR_INSTALL_FAILURE = 1603


def msi_table(msi, table):
    """The rows of one of the package's tables, as lists of strings (msiinfo's export, whose first
    three lines are the column names, types and key)."""
    text = subprocess.run(["msiinfo", "export", msi, table], capture_output=True, text=True,
                          check=True).stdout
    return [line.split("\t") for line in text.splitlines()[3:]]


def msi_properties(msi):
    return {row[0]: row[1] for row in msi_table(msi, "Property")}


def summary(msi):
    text = subprocess.run(["msiinfo", "suminfo", msi], capture_output=True, text=True,
                          check=True).stdout
    return dict(line.split(": ", 1) for line in text.splitlines() if ": " in line)


def version_tuple(text):
    return tuple(int(part) for part in text.split("."))


def packed(code):
    """A product code as Windows Installer's registry keys write it: each part's hex digits
    reversed, the last two parts by byte."""
    parts = code.strip("{}").split("-")
    head = "".join(part[::-1] for part in parts[:3])
    tail = "".join(pair[::-1] for pair in re.findall("..", parts[3] + parts[4]))
    return (head + tail).upper()


def read_file(name):
    with open(name, "rb") as f:
        return f.read()


class Packages(EndToEndTest):
    """The release MSI the build left, and the one of the next version built for this test."""

    @classmethod
    def setUpClass(cls):
        build = cls.arguments.windows_build
        [cls.RELEASE] = glob.glob(os.path.join(build, "risonanza-*-windows-x86_64.msi"))
        cls.UPGRADE = os.path.join(build, "win", "release", "upgrade-test.msi")


class Tables(Packages):
    """What Windows Installer reads: one product, for every user, upgraded by its next version."""

    def test_release_and_next_version(self):
        release, upgrade = msi_properties(self.RELEASE), msi_properties(self.UPGRADE)
        for name, properties in (("release", release), ("upgrade test", upgrade)):
            with self.subTest(name):
                self.assertEqual(properties["ALLUSERS"], "1")
                self.assertEqual(properties["ProductName"], "Risonanza")
                self.assertEqual(properties["Manufacturer"], "Risonanza")
                self.assertEqual(properties["ProductLanguage"], "1040")
                self.assertEqual(properties["ARPPRODUCTICON"], "risonanza.ico")
        self.assertEqual(release["UpgradeCode"], upgrade["UpgradeCode"])
        self.assertNotEqual(release["ProductCode"], upgrade["ProductCode"])
        self.assertGreater(version_tuple(upgrade["ProductVersion"]),
                           version_tuple(release["ProductVersion"]))

    def test_summary_names_x64_and_the_product_language(self):
        info = summary(self.RELEASE)
        self.assertEqual(info["Template"], "x64;1040")
        self.assertNotEqual(info["Revision number (UUID)"],
                            summary(self.UPGRADE)["Revision number (UUID)"])

    def test_files_shortcut_and_upgrade_rules(self):
        directories = {row[0]: row for row in msi_table(self.RELEASE, "Directory")}
        self.assertEqual(directories["INSTALLDIR"][1:], ["ProgramFiles64Folder", "Risonanza"])
        files = sorted(row[2] for row in msi_table(self.RELEASE, "File"))
        self.assertEqual(files, ["LICENSE.txt", "risonanza.exe"])
        for row in msi_table(self.RELEASE, "Component"):
            self.assertTrue(int(row[3]) & 256, f"component {row[0]} not marked 64-bit")
        [shortcut] = msi_table(self.RELEASE, "Shortcut")
        self.assertEqual(shortcut[1:3], ["ProgramMenuFolder", "Risonanza"])
        # Older versions are removed (1: migrate features); newer ones only detected, and a launch
        # condition refuses to install over them.
        upgrade_code = msi_properties(self.RELEASE)["UpgradeCode"].upper()
        version = msi_properties(self.RELEASE)["ProductVersion"]
        rules = sorted((row[1], row[2], row[4], row[6])
                       for row in msi_table(self.RELEASE, "Upgrade") if row[0] == upgrade_code)
        self.assertEqual(rules, [("", version, "1", "WIX_UPGRADE_DETECTED"),
                                 (version, "", "2", "WIX_DOWNGRADE_DETECTED")])
        [(condition, message)] = msi_table(self.RELEASE, "LaunchCondition")
        self.assertEqual(condition, "NOT WIX_DOWNGRADE_DETECTED")
        self.assertIn("più recente", message)


class UnderWine(Packages):
    """One prefix goes through the whole life of the package, step by step."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.release, cls.upgrade = msi_properties(cls.RELEASE), msi_properties(cls.UPGRADE)
        shutil.rmtree(cls.arguments.wine_prefix, ignore_errors=True)
        cls.prefix = WinePrefix(cls.arguments.wine_prefix)
        cls.prefix.ensure()

    @property
    def folder(self):
        """The Wine prefix's folder."""
        return self.arguments.wine_prefix

    @classmethod
    def tearDownClass(cls):
        cls.prefix.shut_down()

    def msiexec(self, *args, env=None):
        """Runs msiexec to its end; returns its exit code (the low byte of Windows')."""
        code, _ = self.prefix.run("msiexec", *args, env=env, timeout=300)
        self.prefix.wait_idle()
        return code

    def reg_query(self, key):
        """The subkeys under `key` (registry path) with their values, as reg.exe prints them.
        The keys asked for stay once the first install has made them, empty or not: a failing
        reg.exe is a failure, never an empty key."""
        code, output = self.prefix.run("reg", "query", key, "/s")
        if code != 0:
            raise AssertionError(f"reg query {key} failed with exit code {code}: "
                                 f"{output.decode('utf-8', 'replace').strip()}")
        keys, current = {}, None
        for line in output.decode("utf-8", "replace").splitlines():
            if line.startswith("HKEY_"):
                current = keys.setdefault(line.rsplit("\\", 1)[-1], {})
            elif current is not None and line.startswith("    "):
                name, _, value = line.strip().partition("    ")
                current[name] = value.strip().partition("    ")[2].strip()
        return keys

    def uninstall_entries(self):
        return {code: values for code, values in self.reg_query(UNINSTALL_KEY).items()
                if values.get("DisplayName") == "Risonanza"}

    def start_menu_shortcuts(self):
        found = []
        for pattern in START_MENUS:
            base = os.path.join(self.folder, pattern)
            root, _, rest = base.partition("*")
            folders = ([os.path.join(root, user) + rest for user in os.listdir(root)]
                       if rest else [base])
            found += [os.path.join(f, "Risonanza.lnk") for f in folders
                      if os.path.exists(os.path.join(f, "Risonanza.lnk"))]
        return found

    def paths_named_risonanza(self):
        """Every file or folder in the prefix's C: drive whose name holds "risonanza"."""
        found = []
        for folder, folders, files in os.walk(os.path.join(self.folder, "drive_c")):
            found += [os.path.join(folder, n) for n in folders + files if "risonanza" in n.lower()]
        return found

    def assert_installed(self, properties):
        """The program in Program Files, its shortcut in the Start menu, one uninstall entry of
        this version and publisher, with the program's icon."""
        installed = os.path.join(self.folder, INSTALLED)
        self.assertEqual(read_file(os.path.join(installed, "risonanza.exe")),
                         read_file(self.arguments.program))
        self.assertIn(b"Permission is hereby granted",
                      read_file(os.path.join(installed, "LICENSE.txt")))
        self.assertFalse(os.path.exists(os.path.join(self.folder, "drive_c/Program Files (x86)",
                                                     "Risonanza")), "installed as 32-bit")
        [shortcut] = self.start_menu_shortcuts()
        self.assertIn("C:\\Program Files\\Risonanza\\risonanza.exe".encode(),
                      read_file(shortcut))
        entries = self.uninstall_entries()
        self.assertEqual(list(entries), [properties["ProductCode"]], "one uninstall entry")
        entry = entries[properties["ProductCode"]]
        self.assertEqual((entry["DisplayVersion"], entry["Publisher"]),
                         (properties["ProductVersion"], "Risonanza"))
        # Add/Remove Programs shows the icon the product registered.
        products = self.reg_query(PRODUCTS_KEY)
        self.assertIn(packed(properties["ProductCode"]), products,
                      "the product is not registered as installed")
        product = products[packed(properties["ProductCode"])]
        icon = product["ProductIcon"].replace("C:\\", "drive_c/").replace("\\", "/")
        self.assertEqual(read_file(os.path.join(self.folder, icon))[:4], b"\0\0\1\0", "not an icon")

    def refuse_downgrade_with_message(self):
        """With msiexec's basic interface, the older package shows why it refuses, in a message
        box: its text is read with winread, and OK closes it."""
        [(_, message)] = msi_table(self.RELEASE, "LaunchCondition")
        # Wine's processes of the steps before, which have no display, must have ended: a program
        # started now would join their desktop, and its windows would show on none.
        self.prefix.wait_idle()
        with XSession() as x:
            x.start_window_manager("openbox")
            env = dict(self.prefix.env, DISPLAY=x.env["DISPLAY"])
            process = subprocess.Popen(self.prefix.command("msiexec", "/i", self.RELEASE, "/qb"),
                                       env=env, stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
            try:
                def message_box():
                    _, listing = self.prefix.run(self.arguments.winread, "list", env=env)
                    for line in listing.decode("utf-8").splitlines():
                        # top HANDLE class=C visible=V caption=T, the caption last
                        head, _, caption = line.partition(" caption=")
                        if head.split()[2:] == ["class=#32770", "visible=1"]:
                            code, output = self.prefix.run(self.arguments.winread, caption,
                                                           "#32770", env=env)
                            if code == 0:
                                return WindowState(output.decode("utf-8"))
                    return None

                box = wait_for("msiexec's message box", message_box, timeout=120, interval=0.2)
                texts = [c.text for c in box.all_controls if c.kind == "Static" and c.text]
                self.assertEqual(texts, [message])
                # Wine gives the key to its foreground window.
                wait_for("the message box to be active in front", lambda: (
                    lambda b: b and b.active == b.handle and b.foreground == b.handle)(
                    message_box()))
                x.key("Return")
                self.assertEqual(process.wait(120), ERROR_INSTALL_FAILURE & 0xFF)
            finally:
                if process.poll() is None:
                    process.kill()
                    process.wait()
                self.prefix.wait_idle()

    def test_install_run_upgrade_downgrade_uninstall(self):
        # Silent install, as a deployment tool runs it.
        self.assertEqual(self.msiexec("/i", self.RELEASE, "/qn"), 0, "silent install")
        self.assert_installed(self.release)

        # The installed program, through the end-to-end test in the same prefix.
        installed_exe = os.path.join(self.folder, INSTALLED, "risonanza.exe")
        failures = os.environ.get("RISONANZA_E2E_FAILURES")
        env = dict(os.environ, **({"RISONANZA_E2E_FAILURES": os.path.join(failures, "installed")}
                                  if failures else {}))
        e2e = subprocess.run([sys.executable, "-B", "-m", "harness",
                              os.path.join(HERE, "wine_e2e_test.py"), installed_exe,
                              self.arguments.startup_failure, self.arguments.winread,
                              self.arguments.plot_render, self.folder], env=env)
        self.assertEqual(e2e.returncode, 0,
                         "the end-to-end test failed on the installed program (see above)")

        # The next version replaces it: one entry left, of the new version.
        self.assertEqual(self.msiexec("/i", self.UPGRADE, "/qn"), 0, "silent upgrade")
        self.assert_installed(self.upgrade)

        # The older version is refused, silently and with its message, and changes nothing.
        self.assertEqual(self.msiexec("/i", self.RELEASE, "/qn"), ERROR_INSTALL_FAILURE & 0xFF,
                         "silent downgrade")
        self.assert_installed(self.upgrade)
        self.refuse_downgrade_with_message()
        self.assert_installed(self.upgrade)

        # Silent uninstall, by product code: nothing of it is left.
        self.assertEqual(self.msiexec("/x", self.upgrade["ProductCode"], "/qn"), 0,
                         "silent uninstall")
        self.assertEqual(self.uninstall_entries(), {})
        self.assertEqual(self.start_menu_shortcuts(), [])
        self.assertEqual(self.paths_named_risonanza(), [])
        products = self.reg_query(PRODUCTS_KEY)
        for properties in (self.release, self.upgrade):
            self.assertNotIn(packed(properties["ProductCode"]), products)


