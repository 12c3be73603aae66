#!/usr/bin/env python3
"""Writes a style sheet whose @font-face holds a subset of a monospace font.

The subset keeps what the page's screen can show: printable ASCII and the
upper half of code page 866 (Cyrillic, box drawing, a few signs). It is a
WOFF2 file inside the sheet as a data: address, so that the page opened from
disk loads it as well as from a server.
Usage: font_face.py FONT.ttf OUT.css
"""
import base64
import io
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

CP866_UPPER = bytes(range(0x80, 0x100)).decode("cp866")
TEXT = "".join(chr(c) for c in range(0x20, 0x7F)) + CP866_UPPER + "\u2588"


def main(source, out):
    font = TTFont(source)
    options = subset.Options()
    options.flavor = "woff2"
    options.layout_features = []
    options.name_IDs = []
    options.hinting = False
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=TEXT)
    subsetter.subset(font)
    data = io.BytesIO()
    font.flavor = "woff2"
    font.save(data)
    encoded = base64.b64encode(data.getvalue()).decode("ascii")
    with open(out, "w", encoding="ascii") as sheet:
        sheet.write(
            "/* DejaVu Sans Mono (Bitstream Vera licence), a subset: ASCII and code page 866. */\n"
            "@font-face {\n"
            '  font-family: "counttab mono";\n'
            f'  src: url("data:font/woff2;base64,{encoded}") format("woff2");\n'
            "}\n"
        )


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
