#!/usr/bin/env python3
"""Puts the page's content into the single-file page beside its script, not inside its wasm, so
the page unpacks it while the wasm compiles (app/web/content-loader.js reads it).

Usage: embed-content.py <page.html> <content folder>

The block is one <script type="application/octet-stream" id="runway-content"> before </body>: a
first line of JSON, [[path, bytes], ...] with paths relative to the content folder, then the
files' bytes one after another, base64-encoded.
"""
import base64
import json
import sys
from pathlib import Path

MARK = '<script type="application/octet-stream" id="runway-content">'


def main():
    page, folder = Path(sys.argv[1]), Path(sys.argv[2])
    files = sorted(p for p in folder.rglob("*") if p.is_file())
    index = [[p.relative_to(folder).as_posix(), p.stat().st_size] for p in files]
    data = b"".join(p.read_bytes() for p in files)
    html = page.read_text(encoding="utf-8")
    if MARK in html:
        sys.exit(f"{page}: already holds its content")
    at = html.rfind("</body>")
    if at < 0:
        sys.exit(f"{page}: no </body> to put the content before")
    block = MARK + json.dumps(index, separators=(",", ":")) + "\n" + base64.b64encode(data).decode("ascii") + "</script>\n"
    page.write_text(html[:at] + block + html[at:], encoding="utf-8")


if __name__ == "__main__":
    main()
