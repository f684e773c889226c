#!/usr/bin/env python3
"""Makes the single-file page from the linked page, its script and its wasm, and the staged content.

Usage: pack-page.py <linked page.html> <script.js> <game.wasm> <content folder> <out page.html> <max gzipped bytes>

The wasm and the content are carried gzipped in base64 (the page unpacks them with the browser's
own gzip stream, app/web/page-loader.js): base64 hides their repeats from the gzip of a served
page, so they are compressed first. The wasm's block stands before the script, which compiles it
as it unpacks; the content's block follows the script and is unpacked meanwhile. Each is a
<script type="application/octet-stream">: id "runway-wasm" holds the wasm; id "runway-content"
holds a first line of JSON, [[path, bytes], ...] with paths relative to the content folder, then
the files' bytes one after another. The page, gzipped at the strongest level, must stay within
the last argument: its size is printed, and a page past it is not written.
"""
import base64
import gzip
import json
import sys
from pathlib import Path


def fail(message):
    sys.exit(f"pack-page: {message}")


def packed(data):
    # No time stamp, so the same build makes the same page.
    return base64.b64encode(gzip.compress(data, compresslevel=9, mtime=0)).decode("ascii")


def block(block_id, text):
    return f'<script type="application/octet-stream" id="{block_id}">{text}</script>\n'


def main():
    if len(sys.argv) != 7:
        fail(__doc__.strip().splitlines()[2])
    page, script, wasm, folder, out = (Path(a) for a in sys.argv[1:6])
    limit = int(sys.argv[6])
    html = page.read_text(encoding="utf-8")
    tag = f'<script async type="text/javascript" src="{script.name}"></script>'
    if html.count(tag) != 1:
        fail(f"{page}: should load {script.name} once, with {tag}")
    code = script.read_text(encoding="utf-8")
    # A script's text ends at the first "</script", wherever it stands.
    if "</script" in code.lower():
        fail(f"{script} holds \"</script\", which would end its script early")

    files = sorted(p for p in folder.rglob("*") if p.is_file())
    index = [[p.relative_to(folder).as_posix(), p.stat().st_size] for p in files]
    content = b"".join(p.read_bytes() for p in files)
    head = json.dumps(index, separators=(",", ":")).replace("<", "\\u003c")

    at = html.index(tag)
    html = (html[:at] + block("runway-wasm", packed(wasm.read_bytes())) + "<script>" + code + "</script>\n" +
            block("runway-content", head + "\n" + packed(content)) + html[at + len(tag):])
    data = html.encode("utf-8")
    size = len(gzip.compress(data, compresslevel=9, mtime=0))
    print(f"{out.name}: {len(data)} bytes, {size} gzipped (at most {limit})")
    if size > limit:
        out.unlink(missing_ok=True)
        fail(f"{out.name} is {size} bytes gzipped, past its budget of {limit}")
    out.write_bytes(data)


if __name__ == "__main__":
    main()
