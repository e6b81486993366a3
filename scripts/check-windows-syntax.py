#!/usr/bin/env python3
"""Compiles every source of app/, platform/ and runner/ for Windows with mingw-w64.

The Qt app is not built for Windows on these machines, so this is what keeps the Windows
branches (`#ifdef Q_OS_WIN`, `_WIN32`) honest in CI. Each file is checked with
`-fsyntax-only` and the flags of the real target it belongs to, read from the Linux build's
compile commands: the same include folders (Qt and QCoro headers included), definitions and
warnings, with the Linux-only switches (sanitizers, code generation) left out and Qt's
Windows definitions added. Sources that only the Windows build has are listed by CMake
(kelbrin_platform_sources); they take the flags of their target.

  check-windows-syntax.py BUILD_DIR SOURCE_DIR PLATFORM_SOURCES_LIST MINGW_CXX [ONLY]

ONLY, a regular expression, checks just the sources whose path it matches (while working on them).

Compiles the files in parallel, one compiler per core. Stops at the first file that does not
compile, names it and prints the compiler's errors.
"""
import concurrent.futures
import json
import os
import re
import shlex
import subprocess
import sys

CHECKED_FOLDERS = ("app", "platform", "runner")

# What Qt's own CMake package adds to every target on Windows.
WINDOWS_DEFINITIONS = ["-DUNICODE", "-D_UNICODE", "-DWIN32", "-DMINGW_HAS_SECURE_API=1"]

OUTPUT_TARGET = re.compile(r"CMakeFiles/([^/]+)\.dir/")


def windows_flags(command):
    """The flags of a Linux compile command that matter to a Windows syntax check."""
    arguments = shlex.split(command)[1:]
    flags = []
    index = 0
    while index < len(arguments):
        argument = arguments[index]
        if argument == "-isystem" and index + 1 < len(arguments):
            folder = arguments[index + 1].replace("/mkspecs/linux-g++", "/mkspecs/win32-g++")
            flags += ["-isystem", folder]
            index += 2
            continue
        if argument in ("-o", "-c", "-MF", "-MT", "-MQ"):
            index += 2
            continue
        if argument.startswith(("-I", "-D", "-std=")) or argument == "-fcoroutines":
            flags.append(argument)
        elif argument.startswith("-W") and not argument.startswith("-Wl,"):
            flags.append(argument)
        index += 1
    return flags


def output_target(command):
    match = OUTPUT_TARGET.search(command)
    return match.group(1) if match else None


def under(path, folders):
    return any(path.startswith(folder + os.sep) for folder in folders)


def usable_cores():
    """The cores this process may run on (all of the machine's where that cannot be asked)."""
    if hasattr(os, "sched_getaffinity"):
        return max(1, len(os.sched_getaffinity(0)))
    return max(1, os.cpu_count() or 1)


def main():
    if len(sys.argv) not in (5, 6):
        print(__doc__)
        return 2
    build_dir, source_dir, list_file, compiler = sys.argv[1:5]
    only = re.compile(sys.argv[5]) if len(sys.argv) == 6 else None
    source_dir = os.path.realpath(source_dir)
    folders = [os.path.join(source_dir, name) for name in CHECKED_FOLDERS]

    with open(os.path.join(build_dir, "compile_commands.json"), encoding="utf-8") as file:
        entries = json.load(file)

    jobs = {}  # source path -> (working folder, flags)
    job_targets = {}  # source path -> target name
    target_flags = {}  # target name -> (working folder, flags) of one of its sources
    for entry in entries:
        path = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
        flags = windows_flags(entry["command"])
        target = output_target(entry["command"])
        if target and under(path, folders):
            target_flags.setdefault(target, (entry["directory"], flags))
        if under(path, folders):
            jobs[path] = (entry["directory"], flags)
            job_targets[path] = target

    skipped = {}  # source path -> reason
    windows_only = []  # (target, source path)
    windows_includes = {}  # target -> include folders only the Windows build adds
    with open(list_file, encoding="utf-8") as file:
        for line in file:
            kind, target, path = line.rstrip("\n").split(" ", 2)
            if kind == "include":
                windows_includes.setdefault(target, []).append("-I" + path)
                continue
            if not path.endswith(".cpp"):
                continue
            path = os.path.realpath(path)
            if kind == "others":
                jobs.pop(path, None)
                skipped[path] = f"not part of the Windows build (target {target})"
            elif target not in target_flags:
                print(f"FAIL {path}: its target {target} has no compile command to take flags from")
                return 1
            else:
                windows_only.append((target, path))
    for target, path in windows_only:
        jobs[path] = target_flags[target]
        job_targets[path] = target
    for path, (directory, flags) in list(jobs.items()):
        target = job_targets.get(path)
        if target in windows_includes:
            jobs[path] = (directory, flags + windows_includes[target])

    # Every source must be checked or have a reason not to be.
    for folder in folders:
        for root, _, names in os.walk(folder):
            for name in sorted(names):
                path = os.path.join(root, name)
                if name.endswith(".cpp") and path not in jobs and path not in skipped:
                    print(f"FAIL {path}: no target builds it, so it cannot be checked")
                    return 1

    if only:
        jobs = {path: job for path, job in jobs.items() if only.search(path)}

    def check(path):
        directory, flags = jobs[path]
        command = [compiler, "-fsyntax-only", *WINDOWS_DEFINITIONS, *flags, path]
        result = subprocess.run(command, cwd=directory, capture_output=True, text=True)
        return path, result.returncode, result.stderr

    # One compiler per usable core, the largest sources first so that no long compile starts
    # last. Each result is printed by this thread alone, so one file's messages stay together.
    largest_first = sorted(jobs, key=lambda path: (-os.path.getsize(path), path))
    with concurrent.futures.ThreadPoolExecutor(max_workers=usable_cores()) as pool:
        futures = [pool.submit(check, path) for path in largest_first]
        for future in concurrent.futures.as_completed(futures):
            path, code, errors = future.result()
            if code != 0:
                for pending in futures:
                    pending.cancel()
                print(f"FAIL {os.path.relpath(path, source_dir)} does not compile for Windows:")
                print(errors)
                return 1

    print(f"{len(jobs)} sources compile for Windows.")
    for path in sorted(skipped):
        print(f"not checked: {os.path.relpath(path, source_dir)}: {skipped[path]}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
