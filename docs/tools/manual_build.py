#!/usr/bin/env python3
"""Builds the manual: the HTML pages of every language, the pictures of its examples drawn
by qvc, the example files that the test runs, and the contents list of the help window.

    manual_build.py --source docs/manual --out build/docs --work build/docs-work --qvc build/qvc

A picture is drawn again only when its example changes (the pictures are named by a hash of
the example) or with --redraw; pictures that no page shows any more are removed.
"""

import argparse
import concurrent.futures
import html
import json
import os
import shutil
import subprocess
import sys

# The modules beside this script; no compiled copies of them in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import manual_html  # noqa: E402
import manual_pictures  # noqa: E402
import manual_source  # noqa: E402

RESOLUTION = 36  # pixels per centimetre of the pictures: labels stay legible, files small
RUN_TIMEOUT = 60  # seconds; an example that takes longer is broken


def write_if_changed(path, text):
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except OSError:
        pass
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


class Build:
    def __init__(self, arguments):
        self.source = arguments.source
        self.out = arguments.out
        self.work = arguments.work
        self.qvc = os.path.abspath(arguments.qvc)
        self.jobs = arguments.jobs
        self.pages = manual_source.read_contents(self.source)
        self.builtins = set()
        self.failures = []
        self.pictures_used = set()

    # Examples --------------------------------------------------------------------------

    def example_folder(self, language):
        return os.path.join(self.work, "examples", language)

    def write_examples(self, language, found):
        """Writes every example of [language] into its folder and the two lists of the
        test: examples whose messages are shown, and the others."""
        folder = self.example_folder(language)
        os.makedirs(folder, exist_ok=True)
        lists = {"plain": [], "messages": []}
        for example in found:
            write_if_changed(os.path.join(folder, example.name()), example.code)
            if not example.file:
                lists["messages" if example.output else "plain"].append(example.name())
        for name, entries in lists.items():
            write_if_changed(os.path.join(folder, name + ".txt"), "".join(e + "\n" for e in entries))

    def run(self, language, example):
        """Runs [example] through qvc when its picture or its messages are missing; returns
        the result document or None."""
        key = example.key(language, RESOLUTION)
        document_path = os.path.join(self.work, "runs", key + ".json")
        picture = os.path.join(self.out, "pictures", key + ".png")
        if example.drawn():
            self.pictures_used.add(key + ".png")
        if os.path.exists(document_path) and (not example.drawn() or os.path.exists(picture)):
            with open(document_path, encoding="utf-8") as f:
                return json.load(f)
        bmp = os.path.join(self.work, "runs", key + ".bmp")
        command = [self.qvc, "run", example.name(), "--json", "--seed", "1"]
        if example.drawn():
            command += ["-o", os.path.abspath(bmp), "--resolution", str(RESOLUTION)]
        if language != "cs":
            command += ["--lang", language]
        try:
            result = subprocess.run(command, cwd=self.example_folder(language), capture_output=True,
                                    timeout=RUN_TIMEOUT, text=True)
            document = json.loads(result.stdout)
            if example.drawn():
                manual_pictures.crop_to_drawing(bmp, picture, document["drawing"], RESOLUTION, example.sheet)
                os.remove(bmp)
        except (OSError, ValueError, KeyError, subprocess.TimeoutExpired) as failure:
            self.failures.append("%s/%s: %s" % (language, example.name(), failure))
            return None
        with open(document_path, "w", encoding="utf-8") as f:
            json.dump(document, f)
        return document

    # Pages -----------------------------------------------------------------------------

    def link_for(self, page, root):
        def link(name):
            if name in self.builtins and page.path != "ref/" + name:
                return root + "ref/" + name + ".html"
            return None
        return link

    def example_html(self, language, page, example, document, root):
        words = manual_html.TEXTS[language]
        code = manual_html.highlight(example.code, language, self.link_for(page, root))
        parts = []
        if example.file:
            parts.append('<p class="file">%s <code>%s</code>:</p>' % (words["file"], html.escape(example.file)))
        parts.append('<pre class="qv">%s</pre>' % code.rstrip("\n"))
        if example.output and document is not None:
            lines = ["%d: %s" % (e["line"], e["text"]) for e in document.get("errors", [])]
            parts.append('<p class="listed">%s</p>\n<pre class="out">%s</pre>'
                         % (words["listed"], html.escape("\n".join(lines))))
        if example.drawn():
            key = example.key(language, RESOLUTION)
            parts.append('<p class="picture"><img src="%s../pictures/%s.png" alt=""></p>' % (root, key))
        return "\n".join(parts)

    def contents_html(self, pages, root):
        """The nested list of the chapters (two levels) for the index page."""
        lines, level = [], -1
        for page in pages[1:]:
            if page.level > 1:
                continue
            if page.level > level:
                lines.append("<ul>" * (page.level - level))
            elif page.level < level:
                lines.append("</li></ul>" * (level - page.level) + "</li>")
            else:
                lines.append("</li>")
            lines.append('<li><a href="%s%s.html">%s</a>' % (root, page.path, html.escape(page.title)))
            level = page.level
        lines.append("</li></ul>" * (level + 1))
        return "\n".join(lines)

    def build_language(self, language):
        pages = [manual_source.Page(p.path, p.level) for p in self.pages]
        for page in pages:
            manual_source.read_page(self.source, language, page)
        found = {page.path: manual_source.examples(page.path, page.text) for page in pages}
        self.write_examples(language, [e for page in pages for _, e in found[page.path]])

        wanted = [e for page in pages for _, e in found[page.path] if not e.file and (e.drawn() or e.output)]
        with concurrent.futures.ThreadPoolExecutor(max_workers=self.jobs) as pool:
            documents = dict(zip((id(e) for e in wanted), pool.map(lambda e: self.run(language, e), wanted)))

        for number, page in enumerate(pages):
            root = "../" * page.path.count("/")
            text, pieces = page.text, {}
            for (start, end), example in reversed(found[page.path]):
                marker = "QVEXAMPLE%dQV" % example.index
                pieces["<p>%s</p>" % marker] = self.example_html(language, page, example, documents.get(id(example)), root)
                text = text[:start] + "\n" + marker + "\n" + text[end:]
            body = manual_html.markdown_to_html(text)
            for marker, piece in pieces.items():
                body = body.replace(marker, piece)
            body = body.replace("<p>[[contents]]</p>", self.contents_html(pages, root))
            body = manual_html.link_inline_names(body, self.link_for(page, root))
            previous = pages[number - 1] if number > 0 else None
            following = pages[number + 1] if number + 1 < len(pages) else None
            target = os.path.join(self.out, language, page.path + ".html")
            os.makedirs(os.path.dirname(target), exist_ok=True)
            write_if_changed(target, manual_html.frame(
                language, page.title, body, root,
                previous and (root + previous.path + ".html", previous.title),
                following and (root + following.path + ".html", following.title)))

        # Pages that left the contents leave the manual.
        written = {os.path.normpath(os.path.join(self.out, language, p.path + ".html")) for p in pages}
        for root, _, files in os.walk(os.path.join(self.out, language)):
            for name in files:
                path = os.path.normpath(os.path.join(root, name))
                if name.endswith(".html") and path not in written:
                    os.remove(path)

        # The help window's contents: level, page and title, one page a line.
        write_if_changed(os.path.join(self.out, language, "contents.txt"),
                         "".join("%d\t%s.html\t%s\n" % (p.level, p.path, p.title) for p in pages))

    def build(self, redraw):
        if redraw:
            for folder in (os.path.join(self.work, "runs"), os.path.join(self.out, "pictures")):
                shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(os.path.join(self.out, "pictures"), exist_ok=True)
        os.makedirs(os.path.join(self.work, "runs"), exist_ok=True)
        # A built-in's page sits under its family in the reference: ref/NAME.
        self.builtins = {p.path[4:] for p in self.pages if p.path.startswith("ref/") and p.level >= 2}
        for language in manual_source.LANGUAGES:
            self.build_language(language)
        shutil.copyfile(os.path.join(self.source, "style.css"), os.path.join(self.out, "style.css"))
        for name in os.listdir(os.path.join(self.out, "pictures")):
            if name not in self.pictures_used:
                os.remove(os.path.join(self.out, "pictures", name))
        for failure in self.failures:
            print("manual: example failed: " + failure, file=sys.stderr)
        return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--source", required=True, help="docs/manual")
    parser.add_argument("--out", required=True, help="the HTML manual, as installed")
    parser.add_argument("--work", required=True, help="examples and run documents")
    parser.add_argument("--qvc", required=True)
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--redraw", action="store_true", help="forget every picture and run")
    arguments = parser.parse_args()
    return Build(arguments).build(arguments.redraw)


if __name__ == "__main__":
    sys.exit(main())
