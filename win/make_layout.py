#!/usr/bin/env python3
"""Writes the Win32 windows' layouts (win/Layout.h) from the Qt layout files, or the same as JSON
for the web page.

usage: make_layout.py Unit1.ui Unit2.ui OUTPUT.h
       make_layout.py Unit1.ui Unit2.ui OUTPUT.json

Each window's caption and outer frame, and its controls in order of creation with their places,
sizes, captions, accessible names, visibility, tab order and cursors. The ids are the names of
win/ControlIds.h (Form1_Edit1, ...), so a control missing there fails the build. The JSON also
gives each window's background and each control's font and colours (DESIGN below).
"""
import json
import sys
import xml.etree.ElementTree as ET

KINDS = {"QLabel": "Label", "QLineEdit": "Edit", "QPushButton": "Button"}
CURSORS = {None: "Arrow", "WhatsThisCursor": "Help", "SplitHCursor": "HorizontalSplit",
           "DragMoveCursor": "Drag"}


def wide(text):
    """A wide string literal; characters outside ASCII as universal character names."""
    out = []
    for ch in text:
        if ch in '\\"':
            out.append("\\" + ch)
        elif 32 <= ord(ch) < 127:
            out.append(ch)
        else:
            out.append("\\u%04x" % ord(ch))
    return 'L"' + "".join(out) + '"'


# What the layout files do not hold: each window's background and each control's font (character
# height in pixels, internal leading excluded; bold; italic) and text and background colours, by
# the class library's colour names. Every control's face is "MS Sans Serif"; Label21's "2pn" in
# "Symbol" is the Greek 2πν the layout file already holds. Buttons draw their captions in the
# desktop's button-text colour.
LABEL_TITLE = {"color": "clLime", "background": "clNavy"}
LABEL_INPUT = {"color": "clRed", "background": "clActiveBorder"}
EDIT = {"font": [19, True, False], "color": "clRed", "background": "clActiveBorder"}
BUTTON = {"font": [19, True, False], "color": "clBtnText", "background": "clBtnFace"}
DESIGN = {
    "Form1": {"background": "clBtnShadow", "controls": {
        "Label1": {"font": [24, True, False], **LABEL_TITLE},
        "Label2": {"font": [24, True, True], **LABEL_TITLE},
        "Label3": {"font": [19, True, False], **LABEL_INPUT},
        "Label4": {"font": [19, True, False], **LABEL_INPUT},
        "Label5": {"font": [19, True, False], **LABEL_INPUT},
        "Label7": {"font": [19, True, False], **LABEL_TITLE},
        "Label20": {"font": [16, True, False], **LABEL_TITLE},
        "Label21": {"font": [16, True, False], **LABEL_TITLE},
        "Label10": {"font": [16, True, False], **LABEL_TITLE},
        "Label11": {"font": [16, True, False], **LABEL_TITLE},
        "Label13": {"font": [16, True, False], **LABEL_TITLE},
        "Label12": {"font": [16, True, False], **LABEL_TITLE},
        "Label8": {"font": [19, True, False], **LABEL_INPUT},
        "Edit1": EDIT, "Edit2": EDIT, "Edit3": EDIT, "Edit4": EDIT,
        "Button1": BUTTON, "Button2": BUTTON}},
    "Form2": {"background": "clHighlight", "controls": {"Button1": BUTTON}},
}


def prop(widget, name):
    return widget.find("property[@name='%s']" % name)


def string_prop(widget, name):
    p = prop(widget, name)
    return "" if p is None else (p.findtext("string") or "")


def rect(widget):
    r = prop(widget, "geometry").find("rect")
    return [int(r.findtext(k)) for k in ("x", "y", "width", "height")]


def tab_order(kind, name, tabstops):
    """The control's place in the tab order; -1 for none. A window without a tab-stop list (the
    graph window's single button) has its one control at 0."""
    return tabstops.index(name) if name in tabstops else (0 if kind != "Label" and not tabstops else -1)


def read_form(path, form_name):
    """The window as the layout file and DESIGN give it: caption, outer frame, background, and its
    controls in order of creation."""
    root = ET.parse(path).getroot()
    window = root.find("widget")
    tabstops = [t.text for t in root.findall("tabstops/tabstop")]
    design = DESIGN[form_name]
    controls = []
    for w in window.find(".//widget[@name='Client']").findall("widget"):
        kind = KINDS[w.get("class")]
        name = w.get("name")
        visible = prop(w, "visible")
        cursor = prop(w, "cursor")
        style = design["controls"][name]
        height, bold, italic = style["font"]
        controls.append({
            "kind": kind, "name": name, "rect": rect(w), "caption": string_prop(w, "text"),
            "accessibleName": string_prop(w, "accessibleName"),
            "visible": visible is None or visible.findtext("bool") != "false",
            "tabOrder": tab_order(kind, name, tabstops),
            "cursor": CURSORS[None if cursor is None else cursor.findtext("cursorShape")],
            "font": {"height": height, "bold": bold, "italic": italic},
            "color": style["color"], "background": style["background"]})
    return {"name": form_name, "caption": string_prop(window, "windowTitle"), "frame": rect(window),
            "background": design["background"], "controls": controls}


def form(path, form_name):
    window = read_form(path, form_name)
    rows = []
    for c in window["controls"]:
        left, top, width, height = c["rect"]
        rows.append("    {ControlKind::%s, %s_%s, %s, %d, %d, %d, %d, %s, %s, %s, %d, CursorShape::%s},"
                    % (c["kind"], form_name, c["name"], wide(c["name"]), left, top, width, height,
                       wide(c["caption"]), wide(c["accessibleName"]),
                       "true" if c["visible"] else "false", c["tabOrder"], c["cursor"]))
    left, top, width, height = window["frame"]
    return ("inline constexpr ControlLayout k%sControls[] = {\n%s\n};\n"
            "inline constexpr FormLayout k%sLayout = {%s, %d, %d, %d, %d, k%sControls,\n"
            "                                         std::size(k%sControls)};\n"
            % (form_name, "\n".join(rows), form_name, wide(window["caption"]),
               left, top, width, height, form_name, form_name))


def main():
    unit1, unit2, output = sys.argv[1:4]
    if output.endswith(".json"):
        with open(output, "w", encoding="utf-8") as f:
            json.dump([read_form(unit1, "Form1"), read_form(unit2, "Form2")], f, ensure_ascii=False)
        return
    text = ("// Generated by win/make_layout.py from resources/Unit1.ui and Unit2.ui.\n"
            "#pragma once\n\n#include \"win/ControlIds.h\"\n#include \"win/Layout.h\"\n\n"
            "#include <iterator>\n\n" + form(unit1, "Form1") + "\n" + form(unit2, "Form2"))
    with open(output, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
