#!/usr/bin/env python3
"""Runs a build's tests through ctest, leaving out each test that passed before on the very same inputs.

    tools/testcache.py PRESET JOBS [--full] [--list]

A test is left out when everything it could see is byte for byte what it saw on a run where it passed:
  - its command line, working folder and test properties (environment, labels, fixtures, limits);
  - the program it runs and every shared library it loads from the system; for a test that is not one of
    the test programs (tests/test_*, which start no other program), also every program of the build that
    such a test can start (the bake, drive, the bot, the fault runner, the game) and their libraries;
  - every file of the project that is neither C or C++ code nor documentation (the content tables and
    pictures, the journeys, the test fixtures, the scripts, the build files, the presets), and the code and
    the documentation (*.md) as well for a test labelled `reads-code`, which reads the project's own code
    or notes and not only through its program;
  - both build folders' baked bundles;
  - the variables of the environment that the game, SDL, the sanitizers or ctest read, and the system's
    installed packages at their versions (its fonts, its X server, its picture tools);
  - the day (UTC): a run on the device's clock (the window's, say) may meet another day's offers, so the
    first check of a day runs every test.
Code reaches a test only through its program, so a change in one layer reruns exactly the tests whose
program (or a program they start) it changed. A test that failed, was skipped, did not run or has never
passed runs.
The record of passes is the build folder's test-passes.json; --full (or deleting that file) runs every
test, and a run with --full still records what passed; --list only names the tests that would run.
"""
import datetime
import hashlib
import json
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
ENV_PREFIXES = ("SDL_", "ASAN_", "UBSAN_", "LSAN_", "STARSTREET_", "CTEST_", "XDG_", "DISPLAY", "LANG", "LC_",
                "HOME", "PATH", "TZ", "LD_")
# How much of a failed test's output is printed again at the end of the run.
FAILED_TAIL_LINES = 25
CODE = re.compile(r"\.(c|cc|cpp|cxx|h|hh|hpp|md)$")


def sha(data: bytes) -> str:
    return hashlib.sha256(data).hexdigest()


_file_hashes: dict[str, str] = {}


def file_hash(path: Path) -> str:
    key = str(path)
    if key not in _file_hashes:
        h = hashlib.sha256()
        try:
            with open(path, "rb") as f:
                for block in iter(lambda: f.read(1 << 20), b""):
                    h.update(block)
            _file_hashes[key] = h.hexdigest()
        except OSError:
            _file_hashes[key] = "absent"
    return _file_hashes[key]


def tree_hash(folder: Path) -> str:
    h = hashlib.sha256()
    if folder.is_dir():
        for path in sorted(p for p in folder.rglob("*") if p.is_file()):
            h.update(str(path.relative_to(folder)).encode() + b"\0" + file_hash(path).encode() + b"\n")
    return h.hexdigest()


def project_hashes() -> tuple[str, str]:
    """The project's files that are not code or notes, and its code and notes: each as one hash, from git's
    view of the tree as it stands (changes not yet committed included)."""
    listed = subprocess.run(["git", "ls-files", "-z", "--cached", "--others", "--exclude-standard"], cwd=ROOT,
                            check=True, capture_output=True).stdout.split(b"\0")
    data, code = hashlib.sha256(), hashlib.sha256()
    for name in sorted(n.decode() for n in listed if n):
        path = ROOT / name
        if not path.is_file():
            continue
        line = (name + "\0" + file_hash(path) + "\n").encode()
        (code if CODE.search(name) else data).update(line)
    return data.hexdigest(), code.hexdigest()


_libs: dict[str, str] = {}


def program_hash(path: Path) -> str:
    """The program's bytes and those of every shared library it loads."""
    key = str(path)
    if key not in _libs:
        h = hashlib.sha256(file_hash(path).encode())
        try:
            out = subprocess.run(["ldd", key], capture_output=True, text=True, timeout=60).stdout
        except (OSError, subprocess.TimeoutExpired):
            out = ""
        for lib in sorted(set(re.findall(r"=> (/\S+)", out))):
            h.update((lib + "\0" + file_hash(Path(lib)) + "\n").encode())
        _libs[key] = h.hexdigest()
    return _libs[key]


def build_programs(build: Path) -> str:
    """Every program a test may start: the build folder's own executables outside the tests' folder."""
    h = hashlib.sha256()
    for name in ("bake", "drive", "bot", "faults", "starstreet", "maprender", "sheet"):
        path = build / name
        if path.is_file():
            h.update((name + "\0" + program_hash(path) + "\n").encode())
    return h.hexdigest()


def main() -> int:
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    full = "--full" in sys.argv[1:]
    listing_only = "--list" in sys.argv[1:]
    preset, jobs = args[0], args[1]
    build = ROOT / ("build" if preset == "release" else "build-" + preset)
    record_path = build / "test-passes.json"

    shown = subprocess.run(["ctest", "--preset", preset, "--show-only=json-v1"], cwd=ROOT, check=True,
                           capture_output=True, text=True).stdout
    tests = json.loads(shown)["tests"]

    env = sorted(f"{k}={v}" for k, v in os.environ.items() if k.startswith(ENV_PREFIXES))
    env.append(subprocess.run(["dpkg-query", "-W"], capture_output=True, text=True).stdout)
    env.append(datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d"))

    def keys() -> dict[str, str]:
        _file_hashes.clear()
        _libs.clear()
        data, code = project_hashes()
        bundles = tree_hash(ROOT / "build" / "StreamingAssets") + tree_hash(build / "StreamingAssets")
        programs = build_programs(build)
        common = sha("\n".join([preset, data, bundles] + env).encode())
        test_programs = build / "tests"
        out = {}
        for test in tests:
            command = test.get("command") or []
            props = test.get("properties") or []
            labels = next((p["value"] for p in props if p["name"] == "LABELS"), [])
            parts = [common, json.dumps(command), json.dumps(props, sort_keys=True)]
            if command and Path(command[0]).is_file():
                parts.append(program_hash(Path(command[0])))
            if not command or Path(command[0]).parent != test_programs:
                parts.append(programs)
            if "reads-code" in labels:
                parts.append(code)
            out[test["name"]] = sha("\n".join(parts).encode())
        return out

    before = keys()
    try:
        passed_before = {} if full else json.loads(record_path.read_text())
    except (OSError, ValueError):
        passed_before = {}
    # The numbers ctest gives the tests, in the order it lists them.
    left_out = [t["name"] for t in tests if passed_before.get(t["name"]) == before[t["name"]]]
    to_run = [i + 1 for i, t in enumerate(tests) if t["name"] not in left_out]
    print(f"testcache: {len(to_run)} of {len(tests)} tests to run, {len(left_out)} passed before on the same "
          f"inputs (--full runs them all)", flush=True)
    if listing_only:
        for n in to_run:
            print(tests[n - 1]["name"])
        return 0

    code = 0
    results: dict[str, bool] = {}
    if to_run:
        with tempfile.TemporaryDirectory() as tmp:
            junit = Path(tmp) / "results.xml"
            listing = Path(tmp) / "tests.txt"
            listing.write_text(",".join(["0", "0", "0"] + [str(n) for n in to_run]) + "\n")
            run = ["ctest", "--preset", preset, "-j", jobs, "-I", str(listing), "--output-junit", str(junit)]
            code = subprocess.run(run, cwd=ROOT).returncode
            failed_output: list[tuple[str, str]] = []
            try:
                for case in ET.parse(junit).getroot().iter("testcase"):
                    ok = case.get("status") == "run" and all(
                        case.find(tag) is None for tag in ("failure", "error", "skipped"))
                    results[case.get("name")] = ok
                    if case.find("failure") is not None or case.find("error") is not None:
                        failed_output.append((case.get("name"), case.findtext("system-out") or ""))
            except (OSError, ET.ParseError):
                results = {}
            # ctest prints a failed test's output where it ended, among the others; the end of each is printed
            # again here, last, where a reader of only the run's end sees why it failed.
            for name, output in failed_output[:3]:
                tail = output.rstrip("\n").splitlines()[-FAILED_TAIL_LINES:]
                print(f"testcache: {name} failed; the end of its output:", *(f"  {line}" for line in tail),
                      sep="\n", flush=True)

    after = keys()
    record = {name: key for name, key in passed_before.items() if name in before and before[name] == key}
    for name, ok in results.items():
        if name not in before:
            continue
        # Recorded only when what the test saw did not change under it (a bake during the run, say).
        if ok and before[name] == after[name]:
            record[name] = after[name]
        else:
            record.pop(name, None)
    record_path.write_text(json.dumps(record, indent=0, sort_keys=True))
    return code


if __name__ == "__main__":
    sys.exit(main())
