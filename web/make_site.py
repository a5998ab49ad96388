#!/usr/bin/env python3
"""Finishes the browser build's site after the game is linked: the service worker with the list of
every file of the site and a version made of their contents, the web app manifest's icons copied
from the generated content.
  make_site.py SITE WEB_SOURCE_DIR CONTENT_DIR"""
import hashlib
import json
import os
import shutil
import sys

site, source, content = sys.argv[1:4]
os.makedirs(os.path.join(site, "icons"), exist_ok=True)
for size in (128, 256):
    shutil.copyfile(os.path.join(content, "icons", f"lipstudio-{size}.png"),
                    os.path.join(site, "icons", f"lipstudio-{size}.png"))
files, digest = [], hashlib.sha256()
for folder, _, names in sorted(os.walk(site)):
    for name in sorted(names):
        path = os.path.join(folder, name)
        relative = os.path.relpath(path, site).replace(os.sep, "/")
        if relative == "sw.js":
            continue
        files.append(relative)
        digest.update(relative.encode())
        with open(path, "rb") as f:
            for block in iter(lambda: f.read(1 << 20), b""):
                digest.update(block)
files = ["./"] + sorted(files)
with open(os.path.join(source, "sw.js.in"), encoding="utf-8") as f:
    text = f.read()
text = text.replace("@VERSION@", digest.hexdigest()[:16]).replace("@FILES@", json.dumps(files))
with open(os.path.join(site, "sw.js"), "w", encoding="utf-8") as f:
    f.write(text)
