#!/usr/bin/env python3
"""Fails when an #include runs against the layers: each folder may include
only the folders listed for it below (its own always). Every folder of
orvane/ not named here is an area folder (competitors/, routes/, navtests/,
tracks/, judging/, results/, viewer/, reports/, exchange/, pentathlon/ and
any new one).

    common     <- nothing of the program
    database   <- common, quillet
    navigation <- common, quillet, database
    platform   <- common, quillet, database
    ui         <- common, quillet, database, navigation, platform
    an area    <- common, quillet, tolvex, database, navigation, platform, ui,
                  the other areas; never shell
    shell      <- everything (it sits on top, with orvane/main.cpp)

The libraries: quillet <- common; tolvex <- common, quillet.

    scripts/check_layers.py [ROOT]     # exit 1 and "file:line: include" per fault
"""
import os
import re
import sys

LOWER = {
    "common": set(),
    "quillet": {"common"},
    "tolvex": {"common", "quillet"},
    "database": {"common", "quillet"},
    "navigation": {"common", "quillet", "database"},
    "platform": {"common", "quillet", "database"},
    "ui": {"common", "quillet", "database", "navigation", "platform"},
}
AREA_MAY_INCLUDE = {"common", "quillet", "tolvex", "database", "navigation", "platform", "ui"}
TOP = "shell"
SOURCE = (".h", ".hpp", ".cpp", ".cc")
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*["<]([^">]+)[">]', re.M)


def main(root):
    root = os.path.abspath(root)
    orvane = os.path.join(root, "orvane")
    areas = {d for d in os.listdir(orvane) if os.path.isdir(os.path.join(orvane, d))}
    areas -= set(LOWER) | {TOP}
    folders = set(LOWER) | areas | {TOP}

    def allowed(layer):
        if layer == TOP:
            return folders
        if layer in LOWER:
            return LOWER[layer] | {layer}
        return AREA_MAY_INCLUDE | areas

    def why(layer, target):
        if target == TOP:
            return "only orvane/main.cpp and shell/ itself include shell/"
        if layer in ("ui", "platform") and target in areas:
            return f"{layer}/ includes no area folder"
        return f"{layer}/ includes only " + ", ".join(f"{f}/" for f in sorted(allowed(layer) - {layer}))

    trees = [(os.path.join(root, lib), lib) for lib in ("common", "quillet", "tolvex")]
    trees += [(os.path.join(orvane, d), d) for d in sorted(folders - {"common", "quillet", "tolvex"})]
    faults = 0
    checked = 0
    for top, layer in trees:
        for dirpath, dirnames, filenames in os.walk(top):
            dirnames.sort()
            for fn in sorted(filenames):
                if not fn.endswith(SOURCE):
                    continue
                path = os.path.join(dirpath, fn)
                with open(path, encoding="utf-8", errors="replace") as f:
                    text = f.read()
                checked += 1
                for m in INCLUDE.finditer(text):
                    target = m.group(1).split("/")[0]
                    if "/" not in m.group(1) or target not in folders or target in allowed(layer):
                        continue
                    line = text.count("\n", 0, m.start()) + 1
                    print(f"{os.path.relpath(path, root)}:{line}: #include \"{m.group(1)}\" ({why(layer, target)})")
                    faults += 1
    if faults:
        print(f"{faults} include(s) against the layers (see README, \"Layers and the two libraries\")")
        return 1
    print(f"includes follow the layers ({checked} files)")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")))
