#!/usr/bin/env python3
"""Packs the game's assets the way a phone's application package holds them.

Writes the asset manifest (every packaged file, sorted, one a line: its name,
a tab and its size in bytes) and
a zip archive holding the assets folder, the game font under
Fonts/GameFont.ttf and the manifest itself. The game reads the archive with
--assets-archive; on a phone the same files sit in the package, where no
folder can be listed, so the manifest is what says which files exist; the
game reads no file past the size listed for it, so a damaged or hostile
archive cannot make it inflate more than was packed.

The archive is reproducible: sorted entries and a fixed time stamp.
"""

import argparse
import os
import sys
import zipfile

MANIFEST = "AssetManifest.txt"
FONT = "Fonts/GameFont.ttf"
# Already compressed; deflating them again only costs time.
STORED = {".png", ".jpg", ".ogg"}


def packaged_files(assets, font):
    """(packaged name, file on disk) for every file, sorted by name."""
    files = {}
    for folder, dirs, names in os.walk(assets):
        dirs[:] = sorted(d for d in dirs if not d.startswith("."))
        for name in names:
            if name.startswith(".") or name == MANIFEST:
                continue
            path = os.path.join(folder, name)
            files[os.path.relpath(path, assets).replace(os.sep, "/")] = path
    if font and FONT not in files:
        files[FONT] = font
    return sorted(files.items())


def manifest_text(files):
    lines = ["# Every packaged file of the game and its size; written by tools/assets/pack_assets.py."]
    for name, path in files:
        if any(c in name for c in "\t\r\n"):
            sys.exit(f"pack_assets: a tab or line break in the file name {name!r}")
        lines.append(f"{name}\t{os.path.getsize(path)}")
    return "\n".join(lines) + "\n"


def write_if_changed(path, data):
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return
    except OSError:
        pass
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


def entry(name):
    info = zipfile.ZipInfo(name, date_time=(1980, 1, 1, 0, 0, 0))
    info.external_attr = 0o644 << 16
    stored = os.path.splitext(name)[1].lower() in STORED
    info.compress_type = zipfile.ZIP_STORED if stored else zipfile.ZIP_DEFLATED
    return info


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", required=True, help="the assets folder")
    parser.add_argument("--font", help="the game font to pack as " + FONT)
    parser.add_argument("--manifest", required=True, help="where to write the manifest")
    parser.add_argument("--archive", help="where to write the zip archive")
    args = parser.parse_args()

    if not os.path.isdir(args.assets):
        sys.exit(f"pack_assets: no assets folder {args.assets}")
    if args.font and not os.path.isfile(args.font):
        sys.exit(f"pack_assets: no font file {args.font}")
    files = packaged_files(args.assets, args.font)
    manifest = manifest_text(files).encode()
    write_if_changed(args.manifest, manifest)
    if not args.archive:
        return
    tmp = args.archive + ".tmp"
    with zipfile.ZipFile(tmp, "w", compresslevel=6) as archive:
        for name, path in files:
            with open(path, "rb") as f:
                archive.writestr(entry(name), f.read())
        archive.writestr(entry(MANIFEST), manifest)
    os.replace(tmp, args.archive)
    print(f"pack_assets: {len(files)} files in {args.archive}")


if __name__ == "__main__":
    main()
