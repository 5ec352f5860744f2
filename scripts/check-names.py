#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Fails when a type, function, namespace, enum value or source file has a French name.

The program's own names are English; the only French names kept are the window, control,
menu and routine names the program's documentation gives, listed in names-allowed.txt.

universal-ctags collects the declared names (so string literals and comments are never looked
at). Each name is split on camelCase, underscores and digits; a word of three letters or more
that is in the French word list and not in the English one (both compared without accents)
flags the name, unless the whole name is on the allow-list.

  check-names.py              one line per flagged name, exit 1 when there is any
  check-names.py --list       every flagged name grouped by folder, exit 0
  check-names.py --self-test  checks the checker on a small made-up tree
"""
import argparse
import collections
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unicodedata
from pathlib import Path

FOLDERS = ("app", "ui", "platform", "generator", "model", "registry", "series", "teacher",
           "tools", "tests", "bench")
SOURCE_SUFFIXES = {".cpp", ".h", ".py", ".sh"}
FRENCH_LIST = Path("/usr/share/dict/french")
ENGLISH_LIST = Path("/usr/share/dict/american-english")

# ctags kinds that declare a type, a function, a namespace or an enum value. Data members,
# variables, parameters and locals are left out: the rule is about the program's interface.
KINDS = {
    "C++": {"class", "struct", "union", "enum", "enumerator", "typedef", "function",
            "prototype", "namespace", "alias", "slot", "signal"},
    "Python": {"class", "function", "member"},
    "Sh": {"function"},
}

# English words the English list lacks that the French list holds, which would flag them.
# Abbreviations such as "impl", "ctor" or "qt" need no entry: the French list lacks them too.
EXTRA_ENGLISH = {"normalise"}  # British spelling (synth::Mix::normalise)

# French words the English list also holds, but which in an identifier are the French word:
# verbs such as "lire" or "charger", and "fin", "pour" or "est" between other words.
FRENCH_ANYWAY = {
    "axe", "champ", "charger", "debut", "entree", "entrees", "est", "examiner", "exporter",
    "fin", "fixer", "hauteur", "impression", "lecture", "lire", "pas", "pendant", "placer",
    "police", "pour", "premiere", "rapport", "somme", "sons", "taper",
}


def fold(word):
    """Lower case, accents removed: "Élève" and "eleve" compare equal."""
    decomposed = unicodedata.normalize("NFD", word.lower())
    return "".join(c for c in decomposed if not unicodedata.combining(c))


def split_words(identifier):
    """Splits on underscores, digits and camelCase; an upper-case run such as "CSVFile"
    yields "CSV" and "File"."""
    words = []
    for run in "".join(c if c.isalpha() else " " for c in identifier).split():
        start = 0
        for i in range(1, len(run)):
            prev, cur = run[i - 1], run[i]
            nxt = run[i + 1] if i + 1 < len(run) else ""
            if (prev.islower() and cur.isupper()) or (
                    prev.isupper() and cur.isupper() and nxt.islower()):
                words.append(run[start:i])
                start = i
        words.append(run[start:])
    return words


def load_words(path):
    words = set()
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            word = line.strip()
            if word.endswith("'s"):
                word = word[:-2]
            if word:
                words.add(fold(word))
    return words


class Checker:
    def __init__(self, allowed, french, english):
        self.allowed = allowed
        self.allowed_squashed = {fold(name) for name in allowed}
        self.french = french | FRENCH_ANYWAY
        self.english = (english | EXTRA_ENGLISH) - FRENCH_ANYWAY

    def french_words(self, identifier):
        found = []
        for word in split_words(identifier):
            w = fold(word)
            if len(w) > 2 and w in self.french and w not in self.english and w not in found:
                found.append(w)
        return found

    def check_name(self, identifier):
        return [] if identifier in self.allowed else self.french_words(identifier)

    def check_file(self, base):
        # A file may carry the name of the window it holds: frm_mot_de_passe for frmMotDePasse.
        if fold(base.replace("_", "")) in self.allowed_squashed:
            return []
        return self.french_words(base)


def read_allow_list(path):
    names = set()
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if line:
                names.add(line)
    return names


def source_files(root):
    """The sources under the program's folders, tracked or not yet added, minus ignored ones."""
    try:
        out = subprocess.run(
            ["git", "-C", str(root), "ls-files", "--cached", "--others", "--exclude-standard",
             "--", *FOLDERS], check=True, capture_output=True, text=True).stdout
        paths = [p for p in out.splitlines() if (root / p).is_file()]
    except (subprocess.CalledProcessError, FileNotFoundError):
        paths = []
        for folder in FOLDERS:
            for dirpath, dirnames, filenames in os.walk(root / folder):
                dirnames[:] = [d for d in dirnames if not d.startswith(".")]
                paths += [os.path.relpath(os.path.join(dirpath, f), root) for f in filenames]
    return sorted(p for p in set(paths) if Path(p).suffix in SOURCE_SUFFIXES)


def ctags_names(root, paths):
    """(path, line, qualified name, bare name) for each declared name in the sources."""
    if not paths:
        return []
    cmd = ["ctags", "--output-format=json", "--fields=+nKZl", "--extras=-fq",
           "--languages=C++,Python,Sh", "--kinds-C++=+pA", "--sort=no", "-L", "-", "-f", "-"]
    out = subprocess.run(cmd, cwd=root, input="\n".join(paths) + "\n", check=True,
                         capture_output=True, text=True).stdout
    names = []
    for line in out.splitlines():
        tag = json.loads(line)
        if tag.get("_type") != "tag" or tag["kind"] not in KINDS.get(tag.get("language"), ()):
            continue
        name = tag["name"]
        if name.startswith("__anon") or name.startswith("operator"):
            continue
        scope = "::".join(part for part in tag.get("scope", "").split("::")
                          if part and not part.startswith("__anon"))
        if scope.split("::")[-1] == name.lstrip("~"):
            continue  # a constructor or destructor: its class is reported, as a type
        qualified = f"{scope}::{name}" if scope else name
        names.append((tag["path"], tag.get("line", 0), qualified, name))
    return names


def find_flagged(root, checker):
    """Flagged names, each once, at its first place (headers before sources)."""
    paths = source_files(root)
    seen = {}
    for path in paths:
        base = Path(path).stem
        words = checker.check_file(base)
        if words and ("file", path) not in seen:
            seen[("file", path)] = (path, 1, Path(path).name, words)
    order = {".h": 0, ".cpp": 1}
    tags = sorted(ctags_names(root, paths),
                  key=lambda t: (order.get(Path(t[0]).suffix, 2), t[0], t[1]))
    for path, line, qualified, name in tags:
        words = checker.check_name(name)
        if words and ("name", qualified) not in seen:
            seen[("name", qualified)] = (path, line, qualified, words)
    return sorted(seen.values(), key=lambda f: (f[0], f[1], f[2]))


def report(flagged, grouped, out):
    if not grouped:
        for path, line, name, words in flagged:
            print(f"{path}:{line}: {name} ({', '.join(words)})", file=out)
        return
    folders = collections.defaultdict(list)
    for f in flagged:
        folders[str(Path(f[0]).parent)].append(f)
    for folder in sorted(folders):
        print(f"{folder}/ ({len(folders[folder])})", file=out)
        for path, line, name, words in folders[folder]:
            print(f"  {Path(path).name}:{line}: {name} ({', '.join(words)})", file=out)
    print(f"{len(flagged)} names in {len(folders)} folders", file=out)


def missing_tools():
    if not shutil.which("ctags"):
        return "universal-ctags is not installed"
    for path in (FRENCH_LIST, ENGLISH_LIST):
        if not path.exists():
            return f"{path} is missing (packages wfrench, wamerican)"
    return None


def run(root, allow_path, grouped, out, err=sys.stderr):
    checker = Checker(read_allow_list(allow_path), load_words(FRENCH_LIST),
                      load_words(ENGLISH_LIST))
    flagged = find_flagged(Path(root), checker)
    report(flagged, grouped, out)
    if flagged and not grouped:
        print(f"check-names: {len(flagged)} French names; the program's names are English "
              f"(allowed exceptions: {allow_path})", file=err)
        return 1
    return 0


SELF_TEST_SOURCE = """\
// lireEleves appears in this comment only
#pragma once
#include <QString>

namespace registry {
class frmBilanClasse {
public:
    frmBilanClasse();
    QString lireBilanClasse() const;
    int readClassReport() const { return QString("texteEnregistrement").size(); }
    int dtMs() const; // "dt" is in the French list: short words are not looked up
    enum class Tint { Jaune, Blue };
};
struct Lecture {
    Lecture();
    ~Lecture();
};
QString NomEl\u00e8ve();
QString CSVExport();
} // namespace registry
"""


def self_test():
    failures = []

    def expect(what, got, want):
        if got != want:
            failures.append(f"{what}: got {got!r}, want {want!r}")

    for identifier, words in [
        ("lireBilanClasse", ["lire", "Bilan", "Classe"]),
        ("registry_files2_LireEleves", ["registry", "files", "Lire", "Eleves"]),
        ("CSVExport", ["CSV", "Export"]),
        ("exportCSV", ["export", "CSV"]),
        ("NomEl\u00e8ve", ["Nom", "El\u00e8ve"]),
        ("mnuA10nb2ch", ["mnu", "A", "nb", "ch"]),
    ]:
        expect(f"split {identifier}", split_words(identifier), words)

    with tempfile.TemporaryDirectory() as tmp:
        root = Path(tmp)
        (root / "registry").mkdir()
        (root / "registry" / "class_report.h").write_text(SELF_TEST_SOURCE, encoding="utf-8")
        (root / "registry" / "lecture_eleves.cpp").write_text("int main() { return 0; }\n")
        (root / "registry" / "frm_bilan_classe.cpp").write_text("\n")
        allow = root / "allowed.txt"
        allow.write_text("# the window keeps its name\nfrmBilanClasse\nNomEl\u00e8ve\n",
                         encoding="utf-8")

        class Capture:
            def __init__(self):
                self.text = ""

            def write(self, s):
                self.text += s

        out = Capture()
        status = run(root, allow, False, out, Capture())
        expect("exit status when a French name is present", status, 1)
        expect("flagged lines", out.text.splitlines(), [
            "registry/class_report.h:9: registry::frmBilanClasse::lireBilanClasse "
            "(lire, bilan, classe)",
            "registry/class_report.h:12: registry::frmBilanClasse::Tint::Jaune (jaune)",
            "registry/class_report.h:14: registry::Lecture (lecture)",
            "registry/lecture_eleves.cpp:1: lecture_eleves.cpp (lecture, eleves)",
        ])
        listed = Capture()
        expect("exit status of --list", run(root, allow, True, listed), 0)
        expect("--list names the folder", listed.text.splitlines()[0], "registry/ (4)")

        allow.write_text("frmBilanClasse\nNomEl\u00e8ve\nlireBilanClasse\nJaune\nLecture\n",
                         encoding="utf-8")
        (root / "registry" / "lecture_eleves.cpp").unlink()
        clean = Capture()
        expect("exit status of a clean tree", run(root, allow, False, clean, Capture()), 0)
        expect("output of a clean tree", clean.text, "")

    for failure in failures:
        print(f"check-names self-test: {failure}", file=sys.stderr)
    print("check-names self-test: " + ("FAILED" if failures else "passed"))
    return 1 if failures else 0


def main():
    here = Path(__file__).resolve().parent
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--list", action="store_true",
                        help="print every flagged name grouped by folder, and do not fail")
    parser.add_argument("--self-test", action="store_true", help="check the checker")
    parser.add_argument("--root", default=str(here.parent), help="source tree to check")
    parser.add_argument("--allow", default=str(here / "names-allowed.txt"),
                        help="names that stay as they are, one a line")
    args = parser.parse_args()
    missing = missing_tools()
    if missing:
        print(f"check-names: {missing}", file=sys.stderr)
        return 2
    if args.self_test:
        return self_test()
    return run(args.root, args.allow, args.list, sys.stdout)


if __name__ == "__main__":
    sys.exit(main())
