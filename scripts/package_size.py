#!/usr/bin/env python3
"""Prints the size of a phone-like package of the game.

What a phone build would carry: the stripped game binary, the libraries it
would bundle (SDL2 with mixer and ttf, Bullet, SQLite, fmt, FreeType,
HarfBuzz, Ogg Vorbis, the C++ runtime), the assets folder and the UI font,
zipped with deflate as an APK is. The libraries are this machine's builds,
found through ldconfig, so the figure is a stand-in for the real package.

Usage: scripts/package_size.py [build folder]   (default: build)
"""

import os
import shutil
import subprocess
import sys
import tempfile
import zipfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUNDLED = [
    "libSDL2-2.0.so.0", "libSDL2_mixer-2.0.so.0", "libSDL2_ttf-2.0.so.0",
    "libBulletDynamics.so", "libBulletCollision.so", "libLinearMath.so",
    "libsqlite3.so.0", "libfmt.so", "libfreetype.so.6", "libharfbuzz.so.0",
    "libvorbisfile.so.3", "libvorbis.so.0", "libogg.so.0", "libstdc++.so.6",
]


def library_paths():
    listing = subprocess.run(["ldconfig", "-p"], capture_output=True, text=True, check=True).stdout
    found = {}
    for line in listing.splitlines():
        if "=>" not in line or "x86-64" not in line:
            continue
        name, path = line.split("=>")
        name = name.strip().split(" ")[0]
        for wanted in BUNDLED:
            if name.startswith(wanted) and wanted not in found:
                found[wanted] = os.path.realpath(path.strip())
    return found


def zipped_size(entries):
    with tempfile.TemporaryDirectory() as tmp:
        archive = os.path.join(tmp, "package.zip")
        with zipfile.ZipFile(archive, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
            for source, name in entries:
                z.write(source, name)
        return os.path.getsize(archive)


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build")
    binary = os.path.join(build, "carline")
    font = os.path.join(build, "fonts", "GameFont.ttf")
    with tempfile.TemporaryDirectory() as tmp:
        stripped = os.path.join(tmp, "libmain.so")
        shutil.copy(binary, stripped)
        subprocess.run(["strip", stripped], check=True)
        groups = {"binary": [(stripped, "lib/libmain.so")]}
        libs = library_paths()
        missing = [n for n in BUNDLED if n not in libs]
        groups["libraries"] = [(p, "lib/" + os.path.basename(p)) for p in libs.values()]
        assets = []
        for folder, _, files in os.walk(os.path.join(ROOT, "assets")):
            for f in files:
                path = os.path.join(folder, f)
                assets.append((path, os.path.relpath(path, ROOT)))
        groups["assets"] = assets
        groups["font"] = [(font, "assets/fonts/GameFont.ttf")]
        total = 0
        for name, entries in groups.items():
            raw = sum(os.path.getsize(s) for s, _ in entries)
            packed = zipped_size(entries)
            total += packed
            print(f"{name:10} {raw / 1e6:7.2f} MB raw  {packed / 1e6:7.2f} MB zipped")
        print(f"{'package':10} {'':18} {zipped_size([e for es in groups.values() for e in es]) / 1e6:7.2f} MB zipped")
        if missing:
            print("not found on this machine: " + ", ".join(missing))


if __name__ == "__main__":
    main()
