"""The sources of the manual: its contents, its pages and the examples written in them.

A page is Markdown. An example is a fenced block whose info string starts with "qv":

    ```qv picture output
    hlavni() { A = bod(1, 2, 3); }
    ```

Words after "qv" (any order):
    picture       draw the example and show the part of the sheet that holds the drawing
    sheet         draw the example and show the whole sheet (papers, borders, titles)
    output        show the lines the run lists (messages, errors) below the example;
                  lines that are not fatal then need no expectation in the test
    file=NAME     not an example: a file (a library to include) written beside the
                  examples of the page under NAME; it is shown, not run

Inside an example, the expectation comments of the golden tests may stand on a line:
"// expect error" (the line reports an error the example means to show) and
"// expect: NAME KIND values" (a value the variable NAME holds after the run). The test
runs every example through the golden runner; the page shows these comments in words.
"""

import hashlib
import os
import re

LANGUAGES = ("cs", "en")

FENCE = re.compile(r"^```qv\b([^\n]*)\n(.*?)^```[ \t]*$", re.M | re.S)


class Page:
    """One page of the contents: its path without ".md", its level and its title."""

    def __init__(self, path, level):
        self.path = path
        self.level = level
        self.title = ""
        self.text = ""


class Example:
    """One fenced block of a page; [index] counts from 1 within the page."""

    def __init__(self, page, index, code, words):
        self.page = page
        self.index = index
        self.code = code if code.endswith("\n") else code + "\n"
        self.picture = "picture" in words
        self.sheet = "sheet" in words
        self.output = "output" in words
        self.file = next((w[5:] for w in words if w.startswith("file=")), None)
        self.files = ""  # the text of the page's files, which the example may include

    def name(self):
        """The example's file name, unique within its language."""
        if self.file:
            return self.file
        return "%s-%d.qv" % (self.page.replace("/", "-"), self.index)

    def drawn(self):
        return self.picture or self.sheet

    def key(self, language, resolution):
        """Names the run of this example: its code, the files of its page it may include,
        what is drawn, and the language of the messages (only when they are shown)."""
        mode = "sheet" if self.sheet else "picture" if self.picture else "run"
        # The program drops comments wherever they stand, even inside quotation marks, so
        # the two languages' copies of an example that differ in comments only share a run.
        code = re.sub(r"/\*.*?(\*/|\Z)", lambda m: "\n" * m.group().count("\n"), self.code, flags=re.S)
        code = re.sub(r"//[^\n]*", "", code)
        material = "%s|%s|%d|%s|%s" % (mode, language if self.output else "", resolution, code, self.files)
        return hashlib.sha1(material.encode("utf-8")).hexdigest()[:16]


def read_contents(source):
    """The pages of [source]/contents.txt in reading order."""
    pages = []
    with open(os.path.join(source, "contents.txt"), encoding="utf-8") as f:
        for line in f:
            stripped = line.strip()
            if not stripped or stripped.startswith("#"):
                continue
            indent = len(line) - len(line.lstrip(" "))
            pages.append(Page(stripped, indent // 2))
    return pages


def read_page(source, language, page):
    """Fills [page] with the text and title of its source in [language]."""
    path = os.path.join(source, language, page.path + ".md")
    with open(path, encoding="utf-8") as f:
        page.text = f.read()
    heading = re.search(r"^# (.+)$", page.text, re.M)
    if not heading:
        raise ValueError("%s has no title line \"# …\"" % path)
    page.title = heading.group(1).strip()


def examples(page_path, text):
    """The fenced examples of a page's [text], with their spans in the text."""
    found = []
    for number, match in enumerate(FENCE.finditer(text), start=1):
        words = match.group(1).split()
        found.append((match.span(), Example(page_path, number, match.group(2), words)))
    files = "".join(e.code for _, e in found if e.file)
    for _, example in found:
        example.files = files
    return found


def builtins_from_registry(registry_cpp):
    """The names of the built-in functions in the registration table of the program."""
    with open(registry_cpp, encoding="utf-8") as f:
        return re.findall(r'^\s*\{"(\w+)", Builtin\w+, -?\d+\},', f.read(), re.M)
