#!/usr/bin/env python3
"""Shows that the container check catches what it must and leaves the rest alone."""
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "check_containers.py")

CASES = [
    # (file path in the tree, content, expected to fail, text expected in the output)
    ("libs/Planted.cpp", "#include <vector>\nstruct Foo;\nstatic std::vector<Foo*> all;\n", True,
     "libs/Planted.cpp:3: uses std::vector: the collector cannot see pointers kept there; use rt::Array<T>*"),
    ("src/en/Mob.h", "struct Mob { std::function<void()> onDie; };\n", True, "src/en/Mob.h:1: uses std::function"),
    ("g2d/Text.h", "#include <string>\nstd::string name;\n", True, "use rt::String"),
    ("gcore/Buf.cpp", "void* p = malloc(16);\n", True, "gcore/Buf.cpp:1: uses malloc"),
    ("src/Boot.cpp", "auto p = std::make_unique<int>(3);\n", True, "uses std::make_unique"),
    ("libs/Sorted.cpp", "void f(int* a){ std::stable_sort(a, a+3); }\n", True, "rt::stableSort"),
    # Mentions in comments and texts are not uses.
    ("libs/Clean.cpp", "// no std::vector here\nconst char16_t* t = u\"std::map\";\n/* std::string */\n", False, "clean"),
    # The runtime's own internals may use them.
    ("rt/Inside.cpp", "std::vector<int> v;\n", False, "clean"),
    # A file that talks to a C library opts out and says why.
    ("platform/Glue.cpp", "// c-glue: SDL hands us UTF-8 C strings\nstd::string s;\n", False, "clean"),
    # Similar names that are not the forbidden ones.
    ("libs/Other.cpp", "std::string_view v; int my_malloc(int); rt::Array<int>* a;\n", False, "clean"),
]


def run(files):
    with tempfile.TemporaryDirectory() as root:
        for path, content in files:
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w") as f:
                f.write(content)
        p = subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True)
        return p.returncode, p.stdout


def main():
    failures = 0
    for path, content, should_fail, expected in CASES:
        code, out = run([(path, content)])
        ok = (code != 0) == should_fail and expected in out
        if not ok:
            failures += 1
            print(f"FAIL {path}: exit {code}, output:\n{out}")
    print(f"{len(CASES) - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
