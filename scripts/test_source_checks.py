#!/usr/bin/env python3
"""Runs check_odr.py and check_layers.py on small source trees and compares
what they find with what each tree holds."""
import contextlib
import importlib.util
import io
import os
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))


def load(name):
    spec = importlib.util.spec_from_file_location(name, os.path.join(HERE, name + ".py"))
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


CHECKS = {name: load(name) for name in ("check_odr", "check_layers")}


def run(check, files):
    """Writes files ({path: text}) into a fresh tree, runs the check on it and
    returns (exit code, output)."""
    with tempfile.TemporaryDirectory() as root:
        os.makedirs(os.path.join(root, "orvane"))
        for path, text in files.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(text)
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            code = CHECKS[check].main(root)
        return code, out.getvalue()


class OneDefinition(unittest.TestCase):
    # (what, files, the name reported twice and its places, or None)
    CASES = [
        ("two headers, one namespace",
         {"orvane/a/A.h": "namespace orvane {\nstruct Refusal { int box; };\n}\n",
          "orvane/b/B.h": "namespace orvane {\n\nstruct Refusal {\n    QString text;\n};\n}\n"},
         ("orvane::Refusal", ["orvane/a/A.h:2", "orvane/b/B.h:3"])),
        ("a header and a .cpp outside an anonymous namespace",
         {"orvane/a/A.h": "namespace orvane { class Reader { }; }\n",
          "orvane/b/B.cpp": "namespace orvane {\nclass Reader : public QObject {\n};\n}\n"},
         ("orvane::Reader", ["orvane/a/A.h:1", "orvane/b/B.cpp:2"])),
        ("nested namespaces written both ways",
         {"orvane/a/A.h": "namespace orvane::slot { struct Row {}; }\n",
          "orvane/b/B.h": "namespace orvane {\nnamespace slot {\nstruct Row final {};\n}\n}\n"},
         ("orvane::slot::Row", ["orvane/a/A.h:1", "orvane/b/B.h:3"])),
        ("a base list with template arguments",
         {"common/A.h": "namespace orvane { struct Pair : std::pair<int, double> { }; }\n",
          "common/B.h": "namespace orvane { struct Pair { }; }\n"},
         ("orvane::Pair", ["common/A.h:1", "common/B.h:1"])),
        ("an export macro before the name",
         {"tolvex/A.h": "namespace tolvex { class TOLVEX_EXPORT Link { }; }\n",
          "tolvex/B.h": "namespace tolvex { class Link { }; }\n"},
         ("tolvex::Link", ["tolvex/A.h:1", "tolvex/B.h:1"])),
        ("a class nested in a class of one name",
         {"orvane/a/A.h": "namespace orvane { class W { struct Row { }; }; }\n",
          "orvane/b/B.cpp": "namespace orvane {\nstruct W::Row { int a; };\n}\n"},
         ("orvane::W::Row", ["orvane/a/A.h:1", "orvane/b/B.cpp:2"])),
        ("a test helper and a program type",
         {"orvane/a/A.h": "namespace orvane {\nstruct Scope { };\n}\n",
          "tests/support/S.h": "namespace orvane {\nstruct Scope { int kept; };\n}\n"},
         ("orvane::Scope", ["orvane/a/A.h:2", "tests/support/S.h:2"])),
        ("anonymous namespaces of two .cpp files",
         {"orvane/a/A.cpp": "namespace orvane {\nnamespace {\nstruct Row {};\n}\n}\n",
          "orvane/b/B.cpp": "namespace orvane {\nnamespace {\nstruct Row { int x; };\n} // namespace\n}\n"},
         None),
        ("two named namespaces",
         {"orvane/a/A.h": "namespace orvane::routes { struct Row {}; }\n",
          "orvane/b/B.h": "namespace orvane::tracks { struct Row {}; }\n"},
         None),
        ("declarations, template parameters, enums, friends and elaborated types",
         {"orvane/a/A.h": "namespace orvane {\nstruct Row;\nenum class Kind { A };\n"
                          "template <class T, typename U> struct Box { friend class Row; struct Row* p; };\n}\n",
          "orvane/b/B.h": "namespace orvane {\nstruct Row { };\nstruct Kind2 { };\n}\n"},
         None),
        ("types inside function bodies",
         {"orvane/a/A.cpp": "namespace orvane {\nvoid f() {\n    struct Local { int a; };\n}\n}\n",
          "orvane/b/B.cpp": "namespace orvane {\nint g() { if (true) { struct Local { }; } return 0; }\n}\n"},
         None),
        ("comments, strings and the preprocessor",
         {"orvane/a/A.h": "namespace orvane {\n// struct Row { };\nconst char* s = \"struct Row {\";\n}\n",
          "orvane/b/B.h": "#define ROW struct Row { }\nnamespace orvane {\n/* struct Row {\n} */\nstruct Row { };\n}\n"},
         None),
    ]

    def test_cases(self):
        for what, files, twice in self.CASES:
            with self.subTest(what):
                code, out = run("check_odr", files)
                if twice is None:
                    self.assertEqual(code, 0, out)
                    continue
                name, places = twice
                self.assertEqual(code, 1, out)
                self.assertIn(f"{name} is defined in more than one file:", out)
                for place in places:
                    self.assertIn(f"  {place}\n", out)


class Layers(unittest.TestCase):
    AREA = "orvane/routes/frmRoute.cpp"
    # (file, included header, refused)
    CASES = [
        (AREA, "shell/WindowSlots.h", True),
        ("orvane/ui/LegSelector.h", "routes/RouteTargets.h", True),
        ("orvane/ui/Widget.cpp", "newarea/Thing.h", True),
        ("orvane/platform/Report.cpp", "results/List.h", True),
        ("orvane/platform/Report.cpp", "ui/Preview.h", True),
        ("orvane/database/Globals.h", "navigation/Legs.h", True),
        ("orvane/navigation/Legs.h", "ui/Prompts.h", True),
        ("orvane/navigation/Legs.h", "routes/RouteTargets.h", True),
        ("common/Locale.h", "database/Globals.h", True),
        ("quillet/Quillet.h", "tolvex/Vexlink.h", True),
        (AREA, "judging/Observations.h", False),
        (AREA, "ui/FormRegistry.h", False),
        (AREA, "tolvex/Vexlink.h", False),
        ("orvane/shell/MainOrvane.cpp", "routes/frmRoute.h", False),
        ("orvane/ui/LegSelector.h", "navigation/RouteValues.h", False),
        ("orvane/navigation/Legs.h", "database/Globals.h", False),
        ("orvane/database/Globals.h", "quillet/Quillet.h", False),
        ("common/Locale.h", "common/VbNumber.h", False),
        (AREA, "QString", False),
        (AREA, "frmRoute.h", False),
    ]

    def test_cases(self):
        for path, header, refused in self.CASES:
            with self.subTest(f"{path} includes {header}"):
                text = f"// {header}\n#pragma once\n\n#include \"{header}\"\n"
                files = {path: text, "orvane/shell/MainOrvane.h": ""}
                if "/" in header:
                    lib = header.split("/")[0] in ("common", "quillet", "tolvex")
                    files.setdefault(header if lib else "orvane/" + header, "")
                code, out = run("check_layers", files)
                if refused:
                    self.assertEqual(code, 1, out)
                    self.assertIn(f"{path}:4: #include \"{header}\"", out)
                else:
                    self.assertEqual(code, 0, out)

    def test_system_headers_and_comments(self):
        files = {self.AREA: "#include <QString>\n// #include \"shell/MainOrvane.h\"\n#include <shell_stuff.h>\n",
                 "orvane/shell/MainOrvane.h": ""}
        code, out = run("check_layers", files)
        self.assertEqual(code, 0, out)


if __name__ == "__main__":
    unittest.main()
