#!/usr/bin/env python3
"""The program's two windows as they are designed, read from the layout files resources/Unit1.ui
and Unit2.ui: one model for every front end and for the tests, so that an edit of a layout file
is made in one place.

usage: design.py Unit1.ui Unit2.ui [--cpp OUTPUT.h] [--json OUTPUT.json]

--cpp writes the model for the C++ front ends (the types are resources/WindowDesign.h), with an
enum of each window's control ids; --json writes it for any other reader. Python readers import
this file and call load().

What Qt Designer's own properties hold, and what the model takes from them: each window's caption
(windowTitle) and outer frame, title bar and borders included (geometry); and, for each control
of the window's Client, in order of creation: its place and size (geometry), caption (text),
accessible name, visibility at creation, mouse cursor (cursor) and place in the tab order
(tabstops; a window without that list has its one button first).

What Qt Designer cannot hold is kept in dynamic properties, as the layout was designed for
Windows at 96 pixels per inch:
- designFont, on a window and on each control: "FACE, -HEIGHT[, bold][, italic]". -HEIGHT is the
  character height in pixels, internal leading excluded. A window's font fixes its design text
  height; no control takes it. The designed 2pn in the Symbol face is written as the Greek
  letters themselves (2πν), in Microsoft Sans Serif, which has them.
- designTextColor and designBackground, on a window and on each label and text box: a color by
  its identifier (COLORS and SYSTEM_COLORS below). Push buttons keep the desktop's colors.
- designScrollStep, designHorizontalTracking and designVerticalTracking, on a window's
  ScrollBox: the pixels one arrow click of a scroll bar scrolls, and whether each bar moves the
  content while its thumb is dragged.

A control's id is its place in its window's list of controls, in order of creation, counted
from 1.
"""
import json
import os
import sys
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))

KINDS = {"QLabel": "Label", "QLineEdit": "Edit", "QPushButton": "Button"}
CURSORS = {None: "Arrow", "WhatsThisCursor": "Help", "SplitHCursor": "HorizontalSplit",
           "DragMoveCursor": "Drag"}
# The fixed colors, as red, green and blue.
COLORS = {"clBlack": (0, 0, 0), "clMaroon": (128, 0, 0), "clRed": (255, 0, 0),
          "clLime": (0, 255, 0), "clNavy": (0, 0, 128), "clPurple": (128, 0, 128),
          "clBlue": (0, 0, 255), "clWhite": (255, 255, 255)}
# The desktop scheme's colors: each front end looks them up in its desktop's scheme.
SYSTEM_COLORS = {"clBtnShadow": "ButtonShadow", "clActiveBorder": "ActiveBorder",
                 "clHighlight": "Highlight"}


def _property(widget, name):
    return widget.find("property[@name='%s']" % name)


def _text(widget, name):
    found = _property(widget, name)
    return "" if found is None else (found.findtext("string") or "")


def _rect(widget):
    r = _property(widget, "geometry").find("rect")
    return [int(r.findtext(k)) for k in ("x", "y", "width", "height")]


def _font(widget, where):
    text = _text(widget, "designFont")
    parts = [p.strip() for p in text.split(",")]
    if len(parts) < 2 or not parts[1].startswith("-") or not parts[1][1:].isdigit() or \
            not set(parts[2:]) <= {"bold", "italic"}:
        raise ValueError(f"{where}: designFont {text!r} is not 'FACE, -HEIGHT[, bold][, italic]'")
    return {"face": parts[0], "characterHeight": int(parts[1][1:]),
            "bold": "bold" in parts[2:], "italic": "italic" in parts[2:]}


def _color(widget, name, where):
    identifier = _text(widget, name)
    if not identifier:
        return None
    if identifier in COLORS:
        return {"name": identifier, "rgb": list(COLORS[identifier])}
    if identifier in SYSTEM_COLORS:
        return {"name": identifier, "system": SYSTEM_COLORS[identifier]}
    raise ValueError(f"{where}: {name} {identifier!r} is no known color")


def _flag(widget, name):
    found = _property(widget, name)
    return found is not None and found.findtext("bool") == "true"


def read_window(path):
    """One layout file's window as a dictionary of plain values."""
    root = ET.parse(path).getroot()
    window = root.find("widget")
    name = window.get("name").removeprefix("T")
    tabstops = [t.text for t in root.findall("tabstops/tabstop")]
    scroll_box = window.find(".//widget[@name='ScrollBox']")
    controls = []
    for number, widget in enumerate(window.find(".//widget[@name='Client']").findall("widget"), 1):
        control = widget.get("name")
        where = f"{os.path.basename(path)}: {control}"
        kind = KINDS[widget.get("class")]
        visible = _property(widget, "visible")
        cursor = _property(widget, "cursor")
        if control in tabstops:
            tab_order = tabstops.index(control)
        else:
            tab_order = 0 if kind != "Label" and not tabstops else -1
        controls.append({
            "name": control, "kind": kind, "id": number, "rect": _rect(widget),
            "caption": _text(widget, "text"), "accessibleName": _text(widget, "accessibleName"),
            "visible": visible is None or visible.findtext("bool") != "false",
            "tabOrder": tab_order,
            "cursor": CURSORS[None if cursor is None else cursor.findtext("cursorShape")],
            "font": _font(widget, where), "textColor": _color(widget, "designTextColor", where),
            "background": _color(widget, "designBackground", where)})
    where = os.path.basename(path)
    return {
        "name": name, "caption": _text(window, "windowTitle"), "frame": _rect(window),
        "font": _font(window, where), "textColor": _color(window, "designTextColor", where),
        "background": _color(window, "designBackground", where),
        "scrolling": {"step": int(_property(scroll_box, "designScrollStep").findtext("number")),
                      "horizontalTracking": _flag(scroll_box, "designHorizontalTracking"),
                      "verticalTracking": _flag(scroll_box, "designVerticalTracking")},
        "controls": controls}


def load(paths=None):
    """The designed windows by name ("Form1", "Form2"), from the given layout files or from
    those beside this file."""
    paths = paths or [os.path.join(HERE, "Unit1.ui"), os.path.join(HERE, "Unit2.ui")]
    return {window["name"]: window for window in map(read_window, paths)}


# --- C++ ---------------------------------------------------------------------------------------

def _string(text):
    """A narrow string literal holding UTF-8; characters outside ASCII as universal character
    names, which the compilers encode in UTF-8."""
    out = []
    for ch in text:
        if ch in '\\"':
            out.append("\\" + ch)
        elif 32 <= ord(ch) < 127:
            out.append(ch)
        else:
            out.append("\\u%04x" % ord(ch))
    return '"' + "".join(out) + '"'


def _cpp_bool(value):
    return "true" if value else "false"


def _cpp_font(font):
    return "{%s, %d, %s, %s}" % (_string(font["face"]), font["characterHeight"],
                                 _cpp_bool(font["bold"]), _cpp_bool(font["italic"]))


def _cpp_color(color):
    if color is None:
        return "{}"
    if "system" in color:
        return "{%s, SystemColor::%s}" % (_string(color["name"]), color["system"])
    return "{%s, SystemColor::None, %d, %d, %d}" % (_string(color["name"]), *color["rgb"])


def _cpp_window(window):
    name = window["name"]
    ids = ",\n".join("    %s_%s = %d" % (name, c["name"], c["id"]) for c in window["controls"])
    rows = "\n".join(
        "    {ControlKind::%s, %s_%s, %s, %d, %d, %d, %d, %s, %s, %s, %d, Cursor::%s,\n"
        "     %s, %s, %s},"
        % (c["kind"], name, c["name"], _string(c["name"]), *c["rect"], _string(c["caption"]),
           _string(c["accessibleName"]), _cpp_bool(c["visible"]), c["tabOrder"], c["cursor"],
           _cpp_font(c["font"]), _cpp_color(c["textColor"]), _cpp_color(c["background"]))
        for c in window["controls"])
    scrolling = window["scrolling"]
    return (f"enum {name}ControlId {{\n{ids}\n}};\n\n"
            f"namespace design {{\n"
            f"inline constexpr Control k{name}Controls[] = {{\n{rows}\n}};\n"
            f"inline constexpr Window k{name} = {{\n"
            f"    {_string(name)}, {_string(window['caption'])}, %d, %d, %d, %d,\n"
            f"    {_cpp_font(window['font'])}, {_cpp_color(window['textColor'])},\n"
            f"    {_cpp_color(window['background'])},\n"
            f"    {{{scrolling['step']}, {_cpp_bool(scrolling['horizontalTracking'])}, "
            f"{_cpp_bool(scrolling['verticalTracking'])}}},\n"
            f"    k{name}Controls, std::size(k{name}Controls)}};\n"
            f"}} // namespace design\n" % tuple(window["frame"]))


def cpp(windows):
    return ("// Generated by resources/design.py from resources/Unit1.ui and Unit2.ui: edit those."
            "\n"
            "#pragma once\n\n#include \"resources/WindowDesign.h\"\n\n#include <iterator>\n\n" +
            "\n".join(_cpp_window(w) for w in windows.values()))


def main(arguments):
    paths = [a for a in arguments if not a.startswith("--")][:2]
    outputs = dict(zip(arguments[2::2], arguments[3::2]))
    if len(paths) != 2 or not outputs or set(outputs) - {"--cpp", "--json"}:
        sys.exit(__doc__.split("\n\n")[1])
    windows = load(paths)
    if "--cpp" in outputs:
        with open(outputs["--cpp"], "w", encoding="utf-8") as f:
            f.write(cpp(windows))
    if "--json" in outputs:
        with open(outputs["--json"], "w", encoding="utf-8") as f:
            json.dump(windows, f, ensure_ascii=False, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main(sys.argv[1:])
