#!/usr/bin/python3
"""Builds the Windows Installer package of Risonanza (risonanza.wxs beside this file) with
msitools' wixl, and gives it the same bytes at every build of the same inputs.

Usage: make_msi.py --version 1.0.0 --manufacturer NAME --description TEXT
                   --exe risonanza.exe --icon MAINICON.ico --licence LICENSE.txt OUTPUT.msi

The time stamps inside (the summary's and the cabinet's) are SOURCE_DATE_EPOCH when it is set,
else the time of the build. Needs wixl (Debian: wixl) and msitools' GObject interface
(gir1.2-libmsi-1.0, python3-gi), hence Debian's own Python."""

import argparse
import hashlib
import os
import shutil
import subprocess
import sys
import tempfile
import time
import uuid

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.join(HERE, "risonanza.wxs")

# Every version carries this code, so that Windows Installer knows a newer version for the same
# product and replaces the older with it. Never change it.
UPGRADE_CODE = uuid.UUID("9E4B2B1F-F7A3-4A35-A4C2-DCDFE16533EA")
# Italian, the language of the program's texts and of the package's messages.
LANGUAGE = 1040
# The package's file names inside, as risonanza.wxs names them.
STAGED = {"exe": "risonanza.exe", "icon": "risonanza.ico", "licence": "LICENSE.txt"}
# Windows' FILETIME counts 100 ns from 1601; Unix time counts seconds from 1970.
FILETIME_1970 = 116444736000000000


def braced(code):
    return "{" + str(code).upper() + "}"


def product_code(version):
    """A product code of each version's own, the same at every build of that version: a newer
    version is then a major upgrade of the older, and two builds of one version are one
    product."""
    return uuid.uuid5(UPGRADE_CODE, f"Risonanza {version}")


def package_code(inputs):
    """The summary's revision number, which tells one package from another: the same only for
    the same contents."""
    digest = hashlib.sha256()
    for data in inputs:
        digest.update(len(data).to_bytes(8, "little") + data)
    return uuid.uuid5(UPGRADE_CODE, digest.hexdigest())


def write_summary(msi, epoch, code):
    """wixl writes the summary's language as 1033 whatever the product's, the build's time as
    its creation time, and a random revision number: set all three."""
    try:
        import gi
        gi.require_version("Libmsi", "1.0")
        from gi.repository import Libmsi
    except (ImportError, ValueError) as error:
        sys.exit(f"make_msi.py: msitools' GObject interface is missing ({error}); "
                 "Debian: apt-get install python3-gi gir1.2-libmsi-1.0")
    database = Libmsi.Database.new(msi, Libmsi.DbFlags.TRANSACT, None)
    summary = Libmsi.SummaryInfo.new(database, 8)
    # The platform and the product's language: Windows Installer reads both from here.
    summary.set_string(Libmsi.Property.TEMPLATE, f"x64;{LANGUAGE}")
    summary.set_string(Libmsi.Property.UUID, braced(code))
    filetime = FILETIME_1970 + epoch * 10_000_000
    summary.set_filetime(Libmsi.Property.CREATED_TM, filetime)
    summary.set_filetime(Libmsi.Property.LASTSAVED_TM, filetime)
    summary.persist()
    database.commit()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    for name in ("version", "manufacturer", "description", *STAGED):
        parser.add_argument(f"--{name}", required=True)
    parser.add_argument("output")
    args = parser.parse_args()
    epoch = int(os.environ.get("SOURCE_DATE_EPOCH") or time.time())

    with tempfile.TemporaryDirectory(prefix="risonanza-msi-") as stage:
        # wixl takes the files by names relative to where it runs, and the cabinet keeps their
        # modification times.
        contents = [args.version.encode(), args.manufacturer.encode(),
                    args.description.encode()]
        for key, name in STAGED.items():
            path = os.path.join(stage, name)
            shutil.copyfile(getattr(args, key), path)
            os.utime(path, (epoch, epoch))
            with open(path, "rb") as f:
                contents.append(f.read())
        with open(SOURCE, "rb") as f:
            contents.append(f.read())
        built = os.path.join(stage, "risonanza.msi")
        defines = {
            "Version": args.version,
            "ProductCode": braced(product_code(args.version)),
            "UpgradeCode": braced(UPGRADE_CODE),
            "Language": str(LANGUAGE),
            "Manufacturer": args.manufacturer,
            "Description": args.description,
        }
        # wixl ignores the Package's Platform attribute: the architecture goes on its command line.
        command = ["wixl", "--arch", "x64", "--output", built]
        for name, value in defines.items():
            command += ["--define", f"{name}={value}"]
        subprocess.run(command + [SOURCE], cwd=stage, check=True)
        write_summary(built, epoch, package_code(contents))
        shutil.copyfile(built, args.output)


if __name__ == "__main__":
    main()
