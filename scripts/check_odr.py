#!/usr/bin/env python3
"""Fails when two files define a class or struct of one name in one named
namespace: the linker keeps one of the two definitions, and code compiled
against the other reads the wrong layout.

Reads the headers and sources of common/, quillet/, tolvex/, orvane/, tests/
and bench/. A type inside an anonymous namespace (or a class inside one) or
inside a function body is left alone; every other class, struct or union a
header or a .cpp defines counts, under its namespaces and enclosing classes.

    scripts/check_odr.py [ROOT]        # exit 1 and both places per name
"""
import os
import re
import sys

FOLDERS = ["common", "quillet", "tolvex", "orvane", "tests", "bench"]
SOURCE = (".h", ".hpp", ".cpp", ".cc")

TOKEN = re.compile(r"[A-Za-z_]\w*|::|\S")


LEXEMES = re.compile(r"""
    //[^\n]*
  | /\*.*?\*/
  | R"(?P<delim>[^(\s]{0,16})\(.*?\)(?P=delim)"
  | "(?:\\.|[^"\\\n])*"
  | \b\d[\w']*
  | '(?:\\.|[^'\\\n])*'
  | ^[ \t]*\#(?:\\\n|[^\n])*
""", re.X | re.S | re.M)


def blank(m):
    text = m.group()
    if text[0].isdigit():
        return text.replace("'", "")
    return re.sub(r"[^\n]", " ", text)


def strip(text):
    """Comments, string and character literals, digit separators and
    preprocessor lines become blanks; line numbers stay as they were."""
    return LEXEMES.sub(blank, text)


def is_ident(token):
    return token[0].isalpha() or token[0] == "_"


def definitions(path):
    """(qualified name, line) of every class/struct defined with linkage
    that other files could see: not in an anonymous namespace, not inside a
    function."""
    with open(path, encoding="utf-8", errors="replace") as f:
        text = strip(f.read())
    toks = TOKEN.findall(text)
    found = []
    # the open braces: ("ns", name or None for anonymous), ("class", name), ("block", None)
    stack = []
    pending = None  # what the next "{" opens
    i = 0
    n = len(toks)

    def visible():
        return all(k != "block" and not (k == "ns" and name is None) for k, name in stack)

    def scope():
        return [name for k, name in stack if k in ("ns", "class")]

    while i < n:
        value = toks[i]
        if value == "namespace":
            j = i + 1
            parts = []
            while j < n and (is_ident(toks[j]) or toks[j] == "::"):
                if is_ident(toks[j]) and toks[j] != "inline":
                    parts.append(toks[j])
                j += 1
            if j < n and toks[j] == "{":
                pending = ("ns", parts or None)
                i = j
                continue
            i = j  # namespace alias or using namespace
            continue
        if value in ("class", "struct", "union"):
            prev = toks[i - 1] if i > 0 else ""
            if prev in ("enum", "friend") or prev in ("<", ",") and in_template_params(toks, i):
                i += 1
                continue
            j = i + 1
            # attributes and export macros before the name
            while j < n and toks[j] == "[":
                depth = 0
                while j < n:
                    if toks[j] == "[":
                        depth += 1
                    elif toks[j] == "]":
                        depth -= 1
                        if depth == 0:
                            j += 1
                            break
                    j += 1
            names = []
            while j < n and (is_ident(toks[j]) or toks[j] == "::"):
                names.append(toks[j])
                j += 1
            # "class EXPORT Name", "struct Name final": keep the type's own name
            words = [w for w in names if w != "final"]
            if words and len(words) >= 2 and "::" not in words:
                words = words[-1:]
            qname = "".join(words)
            if j < n and toks[j] == "<" and qname:
                # an explicit or partial specialisation: the arguments are part of the name
                k, depth = j, 0
                while k < n:
                    if toks[k] == "<":
                        depth += 1
                    elif toks[k] == ">":
                        depth -= 1
                        if depth == 0:
                            break
                    k += 1
                qname += "<" + "".join(toks[j + 1:k]) + ">"
                j = k + 1
                while j < n and toks[j] == "final":
                    j += 1
            if j < n and toks[j] in ("{", ":") and qname and not (toks[j] == ":" and toks[j - 1] == "::"):
                # a definition: skip the base list up to its body
                k = j
                while k < n and toks[k] not in ("{", ";"):
                    k += 1
                if k < n and toks[k] == "{":
                    if visible():
                        found.append(("::".join(scope() + [qname]), i))
                    pending = ("class", qname)
                    i = k
                    continue
            i = j
            continue
        if value == "{":
            if pending:
                if pending[0] == "ns":
                    if pending[1] is None:
                        stack.append(("ns", None))
                    else:
                        for part in pending[1]:
                            stack.append(("ns", part))
                        stack.append(("nsend", len(pending[1])))
                else:
                    stack.append(pending)
                pending = None
            else:
                stack.append(("block", None))
        elif value == "}":
            if stack and stack[-1][0] == "nsend":
                count = stack.pop()[1]
                del stack[len(stack) - count:]
            elif stack:
                stack.pop()
        elif value == ";":
            pending = None
        i += 1
    if not found:
        return []
    # the line of each definition's keyword
    starts = [m.start() for m in TOKEN.finditer(text)]
    return [(name, text.count("\n", 0, starts[index]) + 1) for name, index in found]


def in_template_params(toks, i):
    """True when the class/struct at i names a template parameter
    (template <class T, typename U>)."""
    depth = 0
    k = i - 1
    while k >= 0:
        v = toks[k]
        if v == ">":
            depth += 1
        elif v == "<":
            if depth == 0:
                return k > 0 and toks[k - 1] == "template"
            depth -= 1
        elif v in (";", "{", "}"):
            return False
        k -= 1
    return False


def main(root):
    root = os.path.abspath(root)
    places = {}
    for folder in FOLDERS:
        for dirpath, dirnames, filenames in os.walk(os.path.join(root, folder)):
            dirnames.sort()
            for fn in sorted(filenames):
                if not fn.endswith(SOURCE):
                    continue
                path = os.path.join(dirpath, fn)
                rel = os.path.relpath(path, root)
                for name, line in definitions(path):
                    places.setdefault(name, []).append((rel, line))
    bad = 0
    for name in sorted(places):
        files = {rel for rel, _ in places[name]}
        if len(files) < 2:
            continue
        bad += 1
        print(f"{name} is defined in more than one file:")
        for rel, line in places[name]:
            print(f"  {rel}:{line}")
    if bad:
        print(f"{bad} type name(s) defined twice: rename one, merge them, or move a file's own type into an anonymous namespace")
        return 1
    print(f"one definition per type name ({len(places)} names)")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")))
