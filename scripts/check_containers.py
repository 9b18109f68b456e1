#!/usr/bin/env python3
"""Fails when the system's code keeps data where the collector cannot see it.

The collector only sees pointers in its own heap, on stacks and in static data. A collected
object whose only pointer sits in malloc memory (a std::vector, std::function, std::string,
a smart pointer, a malloc'd block) is freed under the program's feet, silently. So outside the
runtime (rt/) the code uses the runtime's types instead.

A file that talks to a C library and must hold that library's own types may opt out with a
line `// c-glue: <why>`; it then must not hold collected pointers in them.

Usage: check_containers.py ROOT   (exit 1 and one line per finding when something is wrong)
"""
import os
import re
import sys

CHECKED_DIRS = ["gcore", "binser", "cdb", "tiled", "g2d", "gsl", "g3d", "libs", "src",
                "sdl", "nativeui", "mobile", "platform", "tools"]
EXTENSIONS = (".h", ".hpp", ".cpp", ".cc", ".inl")

RULES = [
    (r"\bstd::(vector|deque|list|forward_list)\b", "rt::Array<T>*"),
    (r"\bstd::(map|multimap|unordered_map|unordered_multimap)\b", "rt::Map<K, V>* (iterates in insertion order)"),
    (r"\bstd::(set|multiset|unordered_set|unordered_multiset)\b", "rt::Map<K, bool>*"),
    (r"\bstd::function\b", "rt::Fn<R(A...)>"),
    (r"\bstd::(string|wstring|u16string|u32string|u8string|basic_string)\b", "rt::String"),
    (r"\bstd::(shared_ptr|unique_ptr|weak_ptr|make_shared|make_unique)\b",
     "a plain pointer to an rt::Object (the collector owns it)"),
    (r"\bstd::(stable_sort|inplace_merge)\b", "rt::stableSort (its buffer is collected memory)"),
    (r"(?<![\w:.>])(malloc|calloc|realloc|strdup)\s*\(", "rt::gcAlloc / rt::gcAllocAtomic / rt::Bytes"),
]
COMPILED = [(re.compile(p), fix) for p, fix in RULES]
OPT_OUT = re.compile(r"//\s*c-glue:\s*\S")


def strip_comments_and_strings(text):
    """Blanks comments and string/char literals, keeping line breaks so line numbers hold."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append("\n" * text.count("\n", i, j))
            i = j
        elif c == 'R' and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == '_')) \
                or (c in "uUL8" and re.match(r'(u8|u|U|L)R"', text[i:i + 4])):
            m = re.match(r'(?:u8|u|U|L)?R"([^(]*)\(', text[i:])
            if not m:
                out.append(c)
                i += 1
                continue
            end = ")" + m.group(1) + '"'
            j = text.find(end, i + m.end())
            j = n if j < 0 else j + len(end)
            out.append('""' + "\n" * text.count("\n", i, j))
            i = j
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(c + c)
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def check_file(path, shown):
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    if OPT_OUT.search(text):
        return []
    findings = []
    for lineno, line in enumerate(strip_comments_and_strings(text).split("\n"), 1):
        for rx, fix in COMPILED:
            m = rx.search(line)
            if m:
                findings.append(f"{shown}:{lineno}: uses {m.group(0).rstrip('( ')}: the collector cannot see "
                                f"pointers kept there; use {fix}")
    return findings


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    root = argv[1]
    findings = []
    for top in CHECKED_DIRS:
        base = os.path.join(root, top)
        for dirpath, dirnames, filenames in os.walk(base):
            dirnames.sort()
            for name in sorted(filenames):
                if name.endswith(EXTENSIONS):
                    path = os.path.join(dirpath, name)
                    findings += check_file(path, os.path.relpath(path, root))
    for f in findings:
        print(f)
    if findings:
        print(f"check_containers: {len(findings)} finding(s)")
        return 1
    print("check_containers: clean")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
