"""Turns a page of the manual into HTML that both a web browser and the program's own help
window (a QTextBrowser, which reads a subset of HTML 4 and CSS) show well."""

import html
import re

import markdown

# Words of the pages' frame, per language.
TEXTS = {
    "cs": {"contents": "Obsah", "previous": "Předchozí", "next": "Další", "error": "chyba",
           "listed": "Program vypíše:", "file": "Soubor", "manual": "Příručka programu QV"},
    "en": {"contents": "Contents", "previous": "Previous", "next": "Next", "error": "error",
           "listed": "The program lists:", "file": "File", "manual": "The QV manual"},
}

KEYWORDS = {"kdyz", "jinak", "dokud", "vrat"}
TOKEN = re.compile(r"""
    (?P<comment>//[^\n]*|/\*.*?(?:\*/|\Z))
  | (?P<directive>^[ \t]*\#(?:vloz|include|lang|endlang)\b[^\n]*)
  | (?P<string>"[^"]*"?)
  | (?P<number>\d+(?:\.\d+)?)
  | (?P<name>[A-Za-z_?][A-Za-z0-9_?]*)
  | (?P<operator>[-+*/%^#&|!<>=:.,;()\[\]`]+)
""", re.S | re.M | re.X)


def readable_comment(comment, language):
    """The expectation comments of the test, as the reader sees them."""
    at = comment.find("// expect")
    if at < 0:
        return comment
    before, said = comment[2:at].strip(), comment[at + 9:]
    if said.startswith(" error"):
        detail = said[6:].strip().lstrip(":").strip()
        words = "← " + TEXTS[language]["error"] + (": " + detail if detail else "")
    elif said.startswith(":"):
        name, _, values = said[1:].strip().partition(" ")
        words = name + " = " + readable_values(values)
    else:
        return comment
    return "// " + (before + " " if before else "") + words


def readable_values(tokens):
    """"cislo 1 cislo 2" as "1, 2", "bod 1 2 3" as "bod(1, 2, 3)", "text "a"" as "a"."""
    parts = re.findall(r'"[^"]*"|\S+', tokens)
    values, i = [], 0
    sizes = {"cislo": 1, "text": 1, "bod": 3, "vektor": 3}
    while i < len(parts):
        kind = parts[i]
        count = sizes.get(kind)
        if count is None:
            return tokens
        fields = parts[i + 1: i + 1 + count]
        values.append(fields[0] if count == 1 else "%s(%s)" % (kind, ", ".join(fields)))
        i += 1 + count
    return ", ".join(values)


def highlight(code, language, link):
    """[code] as coloured HTML; a call of a built-in links to its page through [link]."""
    out, position = [], 0
    for match in TOKEN.finditer(code):
        out.append(html.escape(code[position:match.start()]))
        position = match.end()
        kind, text = match.lastgroup, match.group()
        if kind == "comment":
            text = readable_comment(text, language) if text.startswith("//") else text
            out.append('<span class="c">%s</span>' % html.escape(text))
        elif kind == "name":
            follows_bracket = code[match.end():].lstrip(" ").startswith("(")
            target = link(text) if follows_bracket else None
            if text in KEYWORDS:
                out.append('<b>%s</b>' % text)
            elif target:
                out.append('<a class="f" href="%s">%s</a>' % (target, text))
            elif follows_bracket:
                out.append('<span class="f">%s</span>' % text)
            else:
                out.append(text)
        else:
            css = {"directive": "d", "string": "s", "number": "n", "operator": "o"}[kind]
            out.append('<span class="%s">%s</span>' % (css, html.escape(text)))
    out.append(html.escape(code[position:]))
    return "".join(out)


def markdown_to_html(text):
    converter = markdown.Markdown(extensions=["tables", "fenced_code", "sane_lists", "toc"],
                                  extension_configs={"toc": {"permalink": False}})
    body = converter.convert(text)
    # Links between pages are written to the Markdown sources.
    body = re.sub(r'href="([^":#]+)\.md(#[^"]*)?"', lambda m: 'href="%s.html%s"' % (m.group(1), m.group(2) or ""), body)
    # The help window draws table borders only when the table asks for them.
    body = body.replace("<table>", '<table border="1" cellspacing="0" cellpadding="4">')
    return body


def link_inline_names(body, link):
    """`name()` in the text links to the page of that built-in."""
    def replace(match):
        target = link(match.group(1))
        return '<a href="%s"><code>%s()</code></a>' % (target, match.group(1)) if target else match.group(0)
    return re.sub(r"<code>([a-z0-9]+)\(\)</code>", replace, body)


def frame(language, title, body, root, previous, following):
    """The whole HTML document of a page; [root] leads from the page to the manual's top
    folder, [previous] and [following] are (href, title) or None."""
    words = TEXTS[language]
    nav = ['<a href="%sindex.html">%s</a>' % (root, words["contents"])]
    if previous:
        nav.append('<a href="%s">← %s</a>' % (previous[0], html.escape(previous[1])))
    if following:
        nav.append('<a href="%s">%s →</a>' % (following[0], html.escape(following[1])))
    bar = '<p class="nav">%s</p>' % " &nbsp;·&nbsp; ".join(nav)
    return ("<!DOCTYPE html>\n<html lang=\"%s\">\n<head>\n<meta charset=\"utf-8\">\n"
            "<title>%s – %s</title>\n<link rel=\"stylesheet\" type=\"text/css\" href=\"%s../style.css\">\n</head>\n"
            "<body>\n%s\n%s\n%s\n</body>\n</html>\n") % (
        language, html.escape(title), words["manual"], root, bar, body, bar)
