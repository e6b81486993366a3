#!/usr/bin/env python3
"""Fails when an include of app/, platform/ or runner/ breaks the layout.

- A project header is included by its path from a source root (app/, platform/, runner/), or
  bare when it sits in the including file's own folder.
- app/ui/ includes no subsystem; a subsystem's records and engine/ include nothing from
  state/, home/, shell/, ui/ or any page/; a page includes no other page.

    scripts/check-includes.py [SOURCE_DIR]
"""
import os
import re
import subprocess
import sys

ROOTS = ("app", "platform", "runner")
GENERATED = {"material_icon_codepoints.h", "update_build_settings.h"}
SUBSYSTEMS = ("optimizer", "services", "network", "cleaner", "terminal", "update")
ABOVE_ENGINES = ("state/", "home/", "shell/", "ui/")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def layer_fault(path, include):
    parts = path.split("/")
    if parts[0] != "app":
        return None
    top = parts[1]
    if top == "ui" and not include.startswith(("ui/", "texts/")) and "/" in include:
        return "the widget kit includes no subsystem"
    if top in SUBSYSTEMS and "page" not in parts:
        if include.startswith(ABOVE_ENGINES) or "/page/" in include:
            return "records and engines include nothing above them"
    in_page = "page" in parts or top == "home"
    if in_page:
        own_page = top + "/page/"
        if ("/page/" in include and not include.startswith(own_page)) or (
            include.startswith("home/") and top != "home"
        ):
            return "a page includes no other page"
    return None


def main():
    source_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    os.chdir(source_dir)
    files = subprocess.check_output(["git", "ls-files", *ROOTS], text=True).split()
    tracked = set(files)
    faults = []
    for path in files:
        if not path.endswith((".h", ".cpp")):
            continue
        with open(path, encoding="utf-8") as source:
            text = source.read()
        for include in INCLUDE.findall(text):
            if include.endswith(".moc") or include in GENERATED:
                continue
            same_folder = "/" not in include and os.path.join(os.path.dirname(path), include) in tracked
            from_root = any(os.path.join(root, include) in tracked for root in ROOTS)
            if not same_folder and not from_root:
                faults.append(f"{path}: \"{include}\" is not a path from app/, platform/ or runner/")
                continue
            fault = layer_fault(path, include)
            if fault:
                faults.append(f"{path}: \"{include}\": {fault}")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
