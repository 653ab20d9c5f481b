#!/usr/bin/env python3
"""Fails when game code reads a file by path instead of through the asset reader.

On a phone the packaged files sit inside the application package: nothing
there can be opened by path or listed, so every read of a packaged file
must go through platform::AssetReader (src/platform/core/AssetReader.* and
its sources). This check keeps it that way.

The rule, for every .cpp and .h under src/ (comments and string contents
ignored):

  A *file read by path* is
    - std::ifstream / std::fstream / basic_ifstream / basic_fstream (a stream
      that reads), however it is opened;
    - fopen / freopen / SDL_RWFromFile with a mode that reads ("r..." or
      "...+"), or with a mode that is not a literal on the same line;
    - the loaders that take a path: SDL_LoadWAV, SDL_LoadBMP, Mix_LoadWAV,
      Mix_LoadMUS, TTF_OpenFont, TTF_OpenFontIndex, IMG_Load, stbi_load,
      stbi_info, opendir, ::open;
    - a std::filesystem query or listing: exists, is_regular_file,
      is_directory, file_size, status, directory_iterator,
      recursive_directory_iterator, last_write_time (written with
      std::filesystem::, filesystem:: or a namespace alias of it).

  It is allowed in the asset reader's own files, and in the files below
  that handle what is not packaged: the player's data folder, device files
  of the operating system. Only the kinds named for such a file are allowed
  there, so a new stream in, say, the preference store is still reported.

  Writes are not reads: std::ofstream, fopen(..., "w"/"a"), create_directories,
  remove, rename are never reported (tools write guide files, screenshots,
  logs and the data folder). Tests and tools/ are not game code and are not
  checked.

Every finding is printed as file:line: what. The exit code is 1 when there
is one. `--self-test` runs the rule against a table of snippets.
"""

import argparse
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SRC = os.path.join(ROOT, "src")

# The asset reader: the one place packaged files are opened.
READER = {
    "platform/core/AssetReader.cpp",
    "platform/core/FolderAssetSource.cpp",
    "platform/core/PackageAssetSource.cpp",
    "platform/core/ZipAssetSource.cpp",
}

# Files whose reads by path are not of packaged files, with what they may use.
NOT_PACKAGED = {
    # The model name comes from the operating system's device files.
    "platform/device/DeviceInfo.cpp": {"ifstream"},
    # Sound device sockets and /dev/snd, to choose an audio driver.
    "platform/audio/SoundDeviceProbe.cpp": {"exists", "directory_iterator"},
    # The player's data folder and the preference file in it.
    "platform/device/DataPaths.cpp": {"is_directory"},
    "platform/prefs/PreferenceStoreOpen.cpp": {"exists"},
}

STREAMS = ["ifstream", "fstream", "basic_ifstream", "basic_fstream"]
MODE_CALLS = ["fopen", "freopen", "SDL_RWFromFile"]
PATH_LOADERS = ["SDL_LoadWAV", "SDL_LoadBMP", "Mix_LoadWAV", "Mix_LoadMUS", "TTF_OpenFont",
                "TTF_OpenFontIndex", "IMG_Load", "stbi_load", "stbi_info", "opendir"]
FS_QUERIES = ["exists", "is_regular_file", "is_directory", "file_size", "status", "directory_iterator",
              "recursive_directory_iterator", "last_write_time"]

ALIAS = re.compile(r"namespace\s+(\w+)\s*=\s*(?:::)?std::filesystem\s*;")


def strip(text):
    """The text with comments removed and string/char contents emptied
    (newlines kept, so line numbers hold), and the same with strings kept."""
    code, with_strings = [], []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            newlines = text.count("\n", i, j)
            code.append("\n" * newlines)
            with_strings.append("\n" * newlines)
            i = j
        elif c == 'R' and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            open_paren = text.find("(", i + 2)
            delim = text[i + 2:open_paren]
            end = text.find(")" + delim + '"', open_paren)
            end = n if end < 0 else end + len(delim) + 2
            body = text[i:end]
            code.append('""' + "\n" * body.count("\n"))
            with_strings.append(body)
            i = end
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            code.append(c + c)
            with_strings.append(text[i:j + 1])
            i = j + 1
        else:
            code.append(c)
            with_strings.append(c)
            i += 1
    return "".join(code), "".join(with_strings)


def reads_in(text):
    """(line, kind, what) for every read by path in one file's text."""
    code, with_strings = strip(text)
    code_lines = code.split("\n")
    string_lines = with_strings.split("\n")
    qualifiers = [r"std::filesystem::", r"(?<![\w:])filesystem::"]
    for alias in ALIAS.findall(code):
        qualifiers.append(r"(?<![\w:])" + re.escape(alias) + r"::")
    qualifier = "(?:" + "|".join(qualifiers) + ")"
    found = []
    for number, line in enumerate(code_lines, 1):
        if re.match(r"\s*#\s*include\b", line):
            continue
        for name in STREAMS:
            if re.search(r"(?<![\w])(?:std::)?" + name + r"\b", line):
                found.append((number, "ifstream", "std::" + name))
        for name in MODE_CALLS:
            if re.search(r"(?<![\w.>])(?:std::|::)?" + name + r"\s*\(", line):
                mode = re.search(name + r'\s*\([^;]*?,\s*"([^"]*)"', string_lines[number - 1])
                if mode and mode.group(1)[:1] in "wa" and "+" not in mode.group(1):
                    continue
                found.append((number, name, name + " for reading"))
        for name in PATH_LOADERS:
            if re.search(r"(?<![\w.>])" + name + r"\s*\(", line):
                found.append((number, name, name + " of a path"))
        if re.search(r"(?<![\w.>])::open\s*\(", line):
            found.append((number, "open", "::open of a path"))
        for name in FS_QUERIES:
            if re.search(qualifier + name + r"\b", line):
                found.append((number, name, "std::filesystem::" + name))
    return found


def check(src):
    problems = []
    for folder, dirs, names in os.walk(src):
        dirs.sort()
        for name in sorted(names):
            if not name.endswith((".cpp", ".h")):
                continue
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, src).replace(os.sep, "/")
            if rel in READER:
                continue
            allowed = NOT_PACKAGED.get(rel, set())
            with open(path, encoding="utf-8", errors="replace") as f:
                text = f.read()
            for line, kind, what in reads_in(text):
                if kind not in allowed:
                    problems.append(f"src/{rel}:{line}: {what}: read packaged files through "
                                    "platform::AssetReader (scripts/check_asset_reads.py says why)")
    return problems


SELF_TEST = [
    # (snippet, kinds it must report)
    ('std::ifstream in(root / "Map/Map_1.json");', ["ifstream"]),
    ("std::fstream f(p);", ["ifstream"]),
    ("std::ofstream out(file, std::ios::trunc);", []),
    ("#include <fstream>", []),
    ('// std::ifstream in(file);', []),
    ('log.Info("no std::ifstream here");', []),
    ('FILE* f = std::fopen(p.c_str(), "rb");', ["fopen"]),
    ('FILE* f = fopen(p.c_str(), "wb");', []),
    ('FILE* f = fopen(p.c_str(), "a");', []),
    ('FILE* f = fopen(p.c_str(), "r+");', ["fopen"]),
    ("FILE* f = fopen(p.c_str(), mode);", ["fopen"]),
    ('SDL_RWops* rw = SDL_RWFromFile(p, "rb");', ["SDL_RWFromFile"]),
    ("Mix_Chunk* c = Mix_LoadWAV(p.c_str());", ["Mix_LoadWAV"]),
    ("Mix_Chunk* c = Mix_LoadWAV_RW(rw, 1);", []),
    ("TTF_Font* f = TTF_OpenFont(p, 12);", ["TTF_OpenFont"]),
    ("TTF_Font* f = TTF_OpenFontRW(rw, 1, 12);", []),
    ("int fd = ::open(p, O_RDONLY);", ["open"]),
    ("if (std::filesystem::exists(p)) {}", ["exists"]),
    ("namespace fs = std::filesystem;\nif (fs::is_regular_file(p, ec)) {}", ["is_regular_file"]),
    ("for (auto& e : fs::directory_iterator(d)) {}", []),  # no alias declared in this snippet
    ("namespace fs = std::filesystem;\nfor (auto& e : fs::recursive_directory_iterator(d)) {}",
     ["recursive_directory_iterator"]),
    ("std::filesystem::create_directories(dir, ec);", []),
    ("std::filesystem::remove_all(dir, ec);", []),
    ("bool exists = reader.Exists(name);", []),
    ('auto re = R"(std::ifstream)";', []),
    ("/* a\n std::ifstream in(f);\n */", []),
]


def self_test():
    failures = 0
    for snippet, expected in SELF_TEST:
        got = [kind for _, kind, _ in reads_in(snippet)]
        if got != expected:
            print(f"self-test: {snippet!r}: expected {expected}, got {got}")
            failures += 1
    # Every allowance must still be needed, so the table cannot go stale.
    for rel, kinds in sorted(NOT_PACKAGED.items()):
        path = os.path.join(SRC, rel)
        if not os.path.exists(path):
            print(f"self-test: the allowance for src/{rel} names a file that is gone")
            failures += 1
            continue
        with open(path, encoding="utf-8") as f:
            used = {kind for _, kind, _ in reads_in(f.read())}
        for kind in sorted(kinds - used):
            print(f"self-test: src/{rel} no longer uses {kind}; drop it from NOT_PACKAGED")
            failures += 1
    print(f"asset read check self-test: {len(SELF_TEST)} snippets, {failures} failures")
    return 1 if failures else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--self-test", action="store_true", help="check the rule against its snippet table")
    parser.add_argument("--src", default=SRC, help="the source folder to check (default: src/)")
    args = parser.parse_args()
    if args.self_test:
        return self_test()
    problems = check(args.src)
    for p in problems:
        print(p)
    if problems:
        print(f"asset read check: {len(problems)} reads by path outside the asset reader")
        return 1
    print("asset read check passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
