#!/usr/bin/env python3
"""Assembles the web page from the WebAssembly program and the page's sources.

usage: make_page.py --root SOURCE-TREE --module risonanza_module.js --version X.Y.Z
                    --work SCRATCH-FOLDER --out OUTPUT-FOLDER

Writes into OUTPUT-FOLDER:
- risonanza.html: one self-contained file (the program's script with its WebAssembly, the page's
  script and style, the windows' layout, the fonts, the icon and the drag cursor all inside), which
  runs opened from disk with no network;
- site/: the same page for a web server (risonanza.html, and index.html leading to it), with a web
  app manifest, its icons and a service worker that keeps every file for offline use;
- risonanza-VERSION-web.zip, holding both.

The windows' layout comes from the layout files through the design's reader (resources/design.py),
the drag cursor from the Windows program's resource generator (win/resources/make_resources.py), the icons
from resources/. The fonts are Liberation Sans Bold and Bold Italic (Debian's fonts-liberation),
cut to the characters a user may see or type in Western European texts.
"""
import argparse
import base64
import hashlib
import json
import os
import shutil
import subprocess
import sys
import zipfile

FONT_FOLDER = "/usr/share/fonts/truetype/liberation"
FONTS = [("LiberationSans-Bold.ttf", "normal"), ("LiberationSans-BoldItalic.ttf", "italic")]
# Latin-1, the typographic quotes and dashes, the euro, and the Greek of 2πν.
FONT_CHARACTERS = "U+0020-007E,U+00A0-00FF,U+2013-2014,U+2018-201D,U+20AC,U+03BD,U+03C0"
ICON_SIZES = (192, 512)


def data_url(kind, data):
    return "data:%s;base64,%s" % (kind, base64.b64encode(data).decode("ascii"))


def run(*command):
    subprocess.run(command, check=True)


def subset_font(source, target):
    from fontTools import subset  # python3-fonttools; woff2 needs python3-brotli
    options = subset.Options()
    options.flavor = "woff2"
    options.layout_features = ["kern", "liga"]
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6, 13, 14]  # keeps the licence and its address
    font = subset.load_font(source, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=subset.parse_unicodes(FONT_CHARACTERS))
    subsetter.subset(font)
    subset.save_font(font, target, options)


def font_faces(work):
    faces = []
    for name, style in FONTS:
        target = os.path.join(work, name.replace(".ttf", ".woff2"))
        subset_font(os.path.join(FONT_FOLDER, name), target)
        with open(target, "rb") as f:
            faces.append('@font-face { font-family: "Risonanza Sans"; font-weight: bold; '
                         'font-style: %s; src: url(%s) format("woff2"); }'
                         % (style, data_url("font/woff2", f.read())))
    return "\n".join(faces)


def script_text(text, what):
    """Text to stand inside a <script> element, which ends at the first "</script"."""
    if "</script" in text.lower():
        sys.exit("%s holds </script" % what)
    return text


def page(template, parts):
    text = template
    # Every part is put in once, in this order, so no part's text is read for another's marker.
    for marker in ("@HEAD@", "@ICON@", "@FONTS@", "@STYLE@", "@LAYOUT@", "@MODULE@", "@PAGE@"):
        before, found, after = text.partition(marker)
        if not found:
            sys.exit("page.html lacks " + marker)
        text = before + parts[marker] + after.replace(marker, "")
    return text


def manifest(version):
    return json.dumps({
        "name": "Risonanza",
        "short_name": "Risonanza",
        "description": "Il circuito RLC serie in corrente alternata: ampiezza, fase e grafico della "
                       "corrente.",
        "lang": "it",
        "start_url": "risonanza.html",
        "scope": "./",
        "display": "standalone",
        "background_color": "#3a6ea5",
        "theme_color": "#000080",
        "version": version,
        "icons": [{"src": "icon-%d.png" % size, "sizes": "%dx%d" % (size, size),
                   "type": "image/png", "purpose": "any"} for size in ICON_SIZES],
    }, ensure_ascii=False, indent=1) + "\n"


INDEX = """<!DOCTYPE html>
<html lang="it"><head><meta charset="utf-8"><title>Risonanza</title>
<meta http-equiv="refresh" content="0; url=risonanza.html"></head>
<body><p><a href="risonanza.html">Risonanza</a></p></body></html>
"""


def main():
    parser = argparse.ArgumentParser()
    for option in ("--root", "--module", "--version", "--work", "--out"):
        parser.add_argument(option, required=True)
    args = parser.parse_args()
    here = os.path.join(args.root, "web", "page")
    os.makedirs(args.work, exist_ok=True)

    layout = os.path.join(args.work, "windows.json")
    run(sys.executable, os.path.join(args.root, "resources", "design.py"),
        os.path.join(args.root, "resources", "Unit1.ui"),
        os.path.join(args.root, "resources", "Unit2.ui"), "--json", layout)
    run(sys.executable, os.path.join(args.root, "win", "resources", "make_resources.py"),
        os.path.join(args.root, "resources", "MAINICON.png"), args.work)

    def read(path, mode="r"):
        with open(path, mode) as f:
            return f.read()

    icon = read(os.path.join(args.root, "resources", "MAINICON.png"), "rb")
    drag_cursor = data_url("image/x-icon", read(os.path.join(args.work, "DRAG.cur"), "rb"))
    parts = {
        "@ICON@": data_url("image/png", icon),
        "@FONTS@": font_faces(args.work),
        "@STYLE@": read(os.path.join(here, "page.css")),
        "@LAYOUT@": read(layout).replace("</", "<\\/"),
        "@MODULE@": script_text(read(args.module), args.module),
        "@PAGE@": script_text(read(os.path.join(here, "page.js")), "page.js"),
    }
    template = read(os.path.join(here, "page.html")).replace(
        '<html lang="it">', '<html lang="it" data-drag-cursor="%s">' % drag_cursor)

    single = page(template, dict(parts, **{"@HEAD@": ""}))
    site_page = page(template, dict(parts, **{
        "@HEAD@": '<link rel="manifest" href="manifest.webmanifest">\n'
                  '<link rel="apple-touch-icon" href="icon-192.png">'}))

    os.makedirs(args.out, exist_ok=True)
    with open(os.path.join(args.out, "risonanza.html"), "w", encoding="utf-8") as f:
        f.write(single)

    site = os.path.join(args.out, "site")
    shutil.rmtree(site, ignore_errors=True)
    os.makedirs(site)
    files = {"risonanza.html": site_page, "index.html": INDEX,
             "manifest.webmanifest": manifest(args.version)}
    for name, text in files.items():
        with open(os.path.join(site, name), "w", encoding="utf-8") as f:
            f.write(text)
    for size in ICON_SIZES:
        run("rsvg-convert", "-w", str(size), "-h", str(size), "-o",
            os.path.join(site, "icon-%d.png" % size),
            os.path.join(args.root, "resources", "risonanza.svg"))
    # The service worker's cache is named after the files it keeps, so a new page replaces the old
    # one at the next visit online.
    names = sorted(files) + ["icon-%d.png" % size for size in ICON_SIZES]
    digest = hashlib.sha256()
    for name in names:
        digest.update(read(os.path.join(site, name), "rb"))
    worker = read(os.path.join(here, "service-worker.js"))
    worker = worker.replace("@CACHE@", "risonanza-%s-%s" % (args.version, digest.hexdigest()[:12]))
    worker = worker.replace("@FILES@", json.dumps(["./"] + names))
    with open(os.path.join(site, "service-worker.js"), "w", encoding="utf-8") as f:
        f.write(worker)

    archive = os.path.join(args.out, "risonanza-%s-web.zip" % args.version)
    with zipfile.ZipFile(archive, "w", zipfile.ZIP_DEFLATED) as z:
        def add(path, name):
            info = zipfile.ZipInfo(name, date_time=(2020, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            z.writestr(info, read(path, "rb"))
        add(os.path.join(args.out, "risonanza.html"), "risonanza/risonanza.html")
        for name in sorted(os.listdir(site)):
            add(os.path.join(site, name), "risonanza/site/" + name)


if __name__ == "__main__":
    main()
