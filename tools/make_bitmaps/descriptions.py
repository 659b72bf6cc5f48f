"""The description file: one line per bitmap id saying what the picture is.

    ID ROLE [WORD | KEY=VALUE | "CAPTION"] ...     # comment

ROLE is one of the drawers of draw.py (face, dial, lamp, switch, rotary, lever, guard, button,
needle, knob, bug, drum, card, ball, flag, label, bar, overlay, legend, toggle, highlight, blank).
Words are plain options (night, dim, bright, up, down, ...); KEY=VALUE options carry numbers,
colours and sizes (size=WxH, colour=red, chars=0123456789); captions are the panel's own words,
in double quotes, drawn as they stand: placed in the free room of a face in reading order, or
centred on a point with "CAPTION"@X,Y.
"""

import shlex


class Desc:
    def __init__(self, bid, role, words=(), options=None, captions=(), line=0, placed=()):
        self.id = bid
        self.role = role
        self.words = set(words)
        self.options = dict(options or {})
        self.captions = list(captions)
        self.placed = list(placed)  # (text, x, y): a caption centred on a point of the picture
        self.line = line

    def has(self, word):
        return word in self.words

    def get(self, key, default=None):
        return self.options.get(key, default)

    def num(self, key, default=0.0):
        value = self.options.get(key)
        return float(value) if value is not None else default

    def point(self, key, default=None):
        value = self.options.get(key)
        if value is None:
            return default
        x, y = value.split(",")
        return int(x), int(y)

    @property
    def size(self):
        value = self.options.get("size")
        if value is None:
            return None
        w, h = value.lower().split("x")
        return int(w), int(h)

    def __repr__(self):
        return f"Desc({self.id} {self.role} {sorted(self.words)} {self.options} {self.captions})"


DEFAULT = Desc(0, None)


def parse(text, path="descriptions"):
    """Parses the file; raises ValueError naming the line for a malformed one or a repeated id."""
    out = {}
    for number, raw in enumerate(text.splitlines(), 1):
        line = _strip_comment(raw)
        if not line.strip():
            continue
        try:
            tokens = shlex.split(line, posix=False)
        except ValueError as e:
            raise ValueError(f"{path}:{number}: {e}") from None
        if len(tokens) < 2 or not tokens[0].isdigit():
            raise ValueError(f"{path}:{number}: expected 'ID ROLE ...'")
        # "CAPTION"@X,Y splits after the quote: join the place back to its caption.
        joined = []
        for t in tokens:
            if t.startswith("@") and joined and joined[-1].endswith('"'):
                joined[-1] += t
            else:
                joined.append(t)
        tokens = joined
        bid, role = int(tokens[0]), tokens[1]
        words, options, captions, placed = [], {}, [], []
        for t in tokens[2:]:
            if t.startswith('"'):
                text, _, at = t[1:].rpartition('"')
                if at.startswith("@"):
                    x, y = at[1:].split(",")
                    placed.append((text, float(x), float(y)))
                else:
                    captions.append(text)
            elif "=" in t:
                k, v = t.split("=", 1)
                options[k] = v.strip('"')
            else:
                words.append(t)
        if bid in out:
            raise ValueError(f"{path}:{number}: bitmap {bid} is described twice")
        out[bid] = Desc(bid, role, words, options, captions, number, placed)
    return out


def _strip_comment(line):
    # A '#' inside a caption is part of it; the comment starts at the first '#' outside quotes.
    quoted = False
    for i, c in enumerate(line):
        if c == '"':
            quoted = not quoted
        elif c == "#" and not quoted:
            return line[:i]
    return line

