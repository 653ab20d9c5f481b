#!/usr/bin/env python3
"""Fails when a file calls Instance() of a class that lives in a higher layer.

Every `X::Instance()` and `X::TryInstance()` under src/ is matched to the
header that defines class X; the folder of that header is X's layer (the
order of scripts/check_layers.py). A call from a lower layer to a higher
layer's class is reported as file:line. A class defined in more than one
place counts as the lowest of them.

Two places may reach up by design: `flow/`, which puts the game
together, and the level session (`gameplay/level/LevelSession*`), which owns the
level's managers. Usage: check_instance_calls.py [--self-test] [SRC_DIR]
"""

import argparse
import os
import re
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_layers import LAYERS, folder_of, rank_table  # noqa: E402

SRC = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "src")

# Folders (relative to src/) and file-name prefixes whose calls are not checked.
EXEMPT_FOLDERS = ("flow/",)
EXEMPT_PREFIXES = ("gameplay/level/LevelSession",)

CALL = re.compile(r"\b([A-Z][A-Za-z0-9_]*)::(?:Try)?Instance\s*\(\s*\)")
DEFINITION = re.compile(r"^\s*(?:class|struct)\s+(?:\[\[[^\]]*\]\]\s*)?([A-Z][A-Za-z0-9_]*)\b(?![^;{]*;\s*$)")
COMMENT = re.compile(r"//.*$")
STRING = re.compile(r'"(?:[^"\\]|\\.)*"')


def sources(src):
    for directory, _, files in os.walk(src):
        for name in sorted(files):
            if name.endswith((".h", ".hpp", ".cpp")):
                path = os.path.join(directory, name)
                yield path, os.path.relpath(path, src).replace(os.sep, "/")


def code_lines(path):
    with open(path, encoding="utf-8") as f:
        for number, text in enumerate(f, 1):
            yield number, COMMENT.sub("", STRING.sub('""', text))


def class_layers(src, ranks):
    """Class name -> rank of the lowest layer whose header defines it."""
    layers = {}
    for path, rel in sources(src):
        if not rel.endswith((".h", ".hpp")):
            continue
        folder = folder_of(rel, ranks)
        if folder is None:
            continue
        for _, text in code_lines(path):
            match = DEFINITION.match(text)
            if match:
                name = match.group(1)
                layers[name] = min(layers.get(name, ranks[folder]), ranks[folder])
    return layers


def exempt(rel):
    return rel.startswith(EXEMPT_FOLDERS) or rel.startswith(EXEMPT_PREFIXES)


def scan(src):
    """Every upward call as (file, line, class, caller folder, class rank)."""
    ranks = rank_table()
    layers = class_layers(src, ranks)
    found = []
    for path, rel in sources(src):
        folder = folder_of(rel, ranks)
        if folder is None or exempt(rel):
            continue
        for number, text in code_lines(path):
            for match in CALL.finditer(text):
                name = match.group(1)
                if name in layers and layers[name] > ranks[folder]:
                    found.append((rel, number, name, folder, layers[name]))
    return found


SELF_TEST = {
    "gameplay/LevelManager.h": "class LevelManager {\n  public:\n    static LevelManager& Instance();\n};\n",
    "economy/ItemManager.h": "class ItemManager : public Singleton<ItemManager> {};\n",
    "level_ui/UIHud.h": "class UIHud;\nclass UIHud : public Component {};\n",
    "devtools/automation/Server.h": "struct Server {};\n",
    # Upward: economy reaches the level.
    "economy/Shop.cpp": "void Buy() {\n    LevelManager::Instance().Map();\n}\n",
    # Downward and sideways calls are fine.
    "gameplay/GasManager.cpp": "int Gold() { return ItemManager::Instance().Gold(); }\n"
    "void Level() { LevelManager::Instance(); }\n",
    # Comments and texts do not call.
    "economy/Notes.cpp": "// LevelManager::Instance() is out of reach here\n"
    'const char* k = "UIHud::Instance()";\n',
    # The flow and the session may reach up.
    "flow/Host.cpp": "void Run() { Server::Instance(); }\n",
    "gameplay/level/LevelSession.cpp": "void Won() { UIHud::TryInstance(); }\n",
    # Upward through TryInstance, from the foundation.
    "foundation/core/Base.cpp": "bool Hud() { return UIHud::TryInstance() != nullptr; }\n",
}
SELF_TEST_EXPECTED = [("economy/Shop.cpp", 2, "LevelManager"), ("foundation/core/Base.cpp", 1, "UIHud")]


def self_test():
    with tempfile.TemporaryDirectory() as root:
        for rel, text in SELF_TEST.items():
            path = os.path.join(root, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
        got = sorted((rel, line, name) for rel, line, name, _, _ in scan(root))
    if got != SELF_TEST_EXPECTED:
        print(f"instance call check self-test: expected {SELF_TEST_EXPECTED}, got {got}")
        return 1
    print(f"instance call check self-test: {len(SELF_TEST)} files, upward calls found as expected")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("src", nargs="?", default=SRC, help="source folder (default: src/)")
    parser.add_argument("--self-test", action="store_true", help="check the rule against a small made-up tree")
    args = parser.parse_args()
    if args.self_test:
        return self_test()
    found = scan(args.src)
    layer_names = [", ".join(folders) for folders in LAYERS]
    for rel, line, name, folder, rank in found:
        print(f"src/{rel}:{line}: {folder} calls {name}::Instance() of the higher layer {layer_names[rank]}")
    if found:
        calls = "call reaches" if len(found) == 1 else "calls reach"
        print(f"instance call check failed: {len(found)} {calls} a higher layer's class")
        return 1
    print("instance call check passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
