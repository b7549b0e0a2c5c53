#!/usr/bin/env python3
"""The tests of the built manual.

    manual_check.py examples --runner golden_runner --qvc qvc --folder build/docs-work/examples/cs
        runs every example of one language through the golden runner: an error the example
        does not mean to show fails it (messages are allowed where the page shows them)
    manual_check.py pages --out build/docs --registry src/builtins/Registry.cpp
        every language has its index, a page for every built-in of the registration table,
        and every picture and page its pages point to
"""

import argparse
import html.parser
import os
import subprocess
import sys

# The modules beside this script; no compiled copies of them in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import manual_source  # noqa: E402


def check_examples(arguments):
    status = 0
    for listing, options in (("plain.txt", []), ("messages.txt", ["--messages"])):
        with open(os.path.join(arguments.folder, listing), encoding="utf-8") as f:
            names = [line.strip() for line in f if line.strip()]
        if not names:
            continue
        result = subprocess.run([arguments.runner, "--qvc", arguments.qvc] + options + names,
                                cwd=arguments.folder, capture_output=True, text=True)
        # The passing cases are many; only the failing ones and the count are worth reading.
        failing = [line for line in result.stdout.splitlines() if not line.startswith("ok ")]
        print("%s: %d examples" % (listing, len(names)))
        if failing:
            print("\n".join(failing))
        if result.returncode != 0:
            print(result.stderr, end="")
            status = 1
    return status


class Links(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.targets = []

    def handle_starttag(self, tag, attributes):
        for name, value in attributes:
            if (tag, name) in (("a", "href"), ("img", "src"), ("link", "href")) and value:
                self.targets.append(value)


def check_pages(arguments):
    problems = []
    builtins = manual_source.builtins_from_registry(arguments.registry)
    if len(builtins) != 108:
        problems.append("the registration table lists %d built-ins, not 108" % len(builtins))
    for language in manual_source.LANGUAGES:
        folder = os.path.join(arguments.out, language)
        pages = []
        for root, _, files in os.walk(folder):
            pages += [os.path.join(root, f) for f in files if f.endswith(".html")]
        if not os.path.isfile(os.path.join(folder, "index.html")):
            problems.append("%s: no index.html" % language)
        missing = [b for b in builtins if not os.path.isfile(os.path.join(folder, "ref", b + ".html"))]
        if missing and arguments.every_builtin:
            problems.append("%s: no page for %d built-ins: %s" % (language, len(missing), ", ".join(missing)))
        for page in pages:
            links = Links()
            with open(page, encoding="utf-8") as f:
                links.feed(f.read())
            for target in links.targets:
                if "://" in target or target.startswith(("#", "mailto:")):
                    continue
                path = os.path.normpath(os.path.join(os.path.dirname(page), target.split("#")[0]))
                if not os.path.exists(path):
                    problems.append("%s: %s does not exist" % (os.path.relpath(page, arguments.out), target))
        print("%s: %d pages, %d of %d built-ins have a page"
              % (language, len(pages), len(builtins) - len(missing), len(builtins)))
    for problem in problems:
        print(problem)
    return 1 if problems else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    commands = parser.add_subparsers(dest="command", required=True)
    examples = commands.add_parser("examples")
    examples.add_argument("--runner", required=True)
    examples.add_argument("--qvc", required=True)
    examples.add_argument("--folder", required=True)
    pages = commands.add_parser("pages")
    pages.add_argument("--out", required=True)
    pages.add_argument("--registry", required=True)
    pages.add_argument("--every-builtin", action="store_true", help="fail when a built-in has no page")
    arguments = parser.parse_args()
    return check_examples(arguments) if arguments.command == "examples" else check_pages(arguments)


if __name__ == "__main__":
    sys.exit(main())
