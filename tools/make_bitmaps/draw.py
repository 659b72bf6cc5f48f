"""The drawers: one function per kind of picture, all in the same plain 1960s style.

Grey panels with white engraved captions, black dials with white scales, metal toggle bats
and levers, coloured lamp lenses (red, amber, green, blue, white) dim or lit, and night
versions that are dark with lit markings. Everything is drawn SS times too large and scaled
down, which smooths the edges.
"""

import math

from PIL import Image, ImageChops, ImageDraw, ImageFont

SS = 3  # supersampling

PANEL = (92, 97, 102)
PANEL_EDGE = (58, 61, 65)
PANEL_LIGHT = (132, 137, 142)
DIAL = (22, 22, 24)
MARK = (238, 238, 230)
METAL = (196, 198, 200)
METAL_DARK = (110, 112, 115)
NIGHT_PANEL = (30, 32, 35)
NIGHT_DIAL = (12, 12, 14)
NIGHT_MARK = (255, 206, 128)  # markings under the panel lighting
NIGHT_METAL = (84, 80, 72)

LAMP = {
    "red": (232, 40, 28),
    "amber": (255, 168, 0),
    "green": (48, 210, 70),
    "blue": (70, 140, 255),
    "white": (245, 245, 232),
}

FONT_FILES = {
    "caption": ["/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf",
                "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"],
    "digits": ["/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
               "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf"],
}
_fonts = {}


def font(kind, px):
    key = (kind, int(px))
    if key not in _fonts:
        for path in FONT_FILES[kind]:
            try:
                _fonts[key] = ImageFont.truetype(path, max(1, int(px)))
                break
            except OSError:
                continue
        else:
            raise SystemExit(f"make_bitmaps: no font for {kind}: install fonts-dejavu-core")
    return _fonts[key]


def lamp_colour(name):
    return LAMP.get(name, LAMP["white"])


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


class Canvas:
    """A picture being drawn at SS times its size, in pixels of the final picture."""

    def __init__(self, size, background=None):
        self.w, self.h = size
        self.transparent = background is None
        mode_bg = (0, 0, 0, 0) if background is None else tuple(background) + (255,)
        self.img = Image.new("RGBA", (self.w * SS, self.h * SS), mode_bg)
        self.d = ImageDraw.Draw(self.img)

    @staticmethod
    def s(v):
        return v * SS

    def rect(self, x0, y0, x1, y1, fill=None, outline=None, width=1, radius=0):
        box = [x0 * SS, y0 * SS, x1 * SS - 1, y1 * SS - 1]
        if radius:
            self.d.rounded_rectangle(box, radius=radius * SS, fill=_c(fill), outline=_c(outline), width=int(width * SS))
        else:
            self.d.rectangle(box, fill=_c(fill), outline=_c(outline), width=int(width * SS))

    def circle(self, cx, cy, r, fill=None, outline=None, width=1):
        self.d.ellipse([(cx - r) * SS, (cy - r) * SS, (cx + r) * SS, (cy + r) * SS], fill=_c(fill),
                       outline=_c(outline), width=max(1, int(width * SS)))

    def line(self, points, fill, width=1):
        self.d.line([(x * SS, y * SS) for x, y in points], fill=_c(fill), width=max(1, int(round(width * SS))))

    def polygon(self, points, fill, outline=None):
        self.d.polygon([(x * SS, y * SS) for x, y in points], fill=_c(fill), outline=_c(outline))

    def arc(self, cx, cy, r, start, end, fill, width=1):
        # angles in the host's sense: degrees clockwise from up
        self.d.arc([(cx - r) * SS, (cy - r) * SS, (cx + r) * SS, (cy + r) * SS], start - 90, end - 90, fill=_c(fill),
                   width=max(1, int(width * SS)))

    def text_size(self, text, px, kind="caption"):
        f = font(kind, px * SS)
        l, t, r, b = self.d.textbbox((0, 0), text, font=f)
        return (r - l) / SS, (b - t) / SS

    def text(self, x, y, text, px, fill, kind="caption", anchor="lt"):
        self.d.text((x * SS, y * SS), text, font=font(kind, px * SS), fill=_c(fill), anchor=anchor)

    def fit_text(self, text, cx, cy, max_w, max_h, fill, kind="caption", largest=12, smallest=4):
        """Centred text at the largest size that fits the box; nothing when even the smallest
        does not."""
        px = largest
        while px >= smallest:
            w, h = self.text_size(text, px, kind)
            if w <= max_w and h <= max_h:
                self.text(cx, cy, text, px, fill, kind, anchor="mm")
                return True
            px -= 0.5
        return False

    def paste(self, other, x, y):
        self.img.alpha_composite(other.img, (int(x * SS), int(y * SS)))

    def punch(self, x0, y0, x1, y1):
        """Makes a rectangle see-through (black, alpha 0)."""
        self.d.rectangle([x0 * SS, y0 * SS, x1 * SS - 1, y1 * SS - 1], fill=(0, 0, 0, 0))

    def keep_disc(self, cx, cy, r):
        """Makes everything outside a disc see-through."""
        mask = Image.new("L", self.img.size, 0)
        ImageDraw.Draw(mask).ellipse([(cx - r) * SS, (cy - r) * SS, (cx + r) * SS, (cy + r) * SS], fill=255)
        alpha = ImageChops.multiply(self.img.getchannel("A"), mask)
        self.img.putalpha(alpha)

    def result(self):
        return self.img.resize((self.w, self.h), Image.LANCZOS)


def _c(colour):
    if colour is None:
        return None
    return tuple(colour) + ((255,) if len(colour) == 3 else ())


# ---------------------------------------------------------------------------------------------
# Panels and dials

def panel_plate(c, night, colour=None):
    """The grey panel with its bevelled edge and four screws."""
    base = NIGHT_PANEL if night else (colour or PANEL)
    c.rect(0, 0, c.w, c.h, fill=base)
    edge = mix(base, (0, 0, 0), 0.35)
    light = mix(base, (255, 255, 255), 0.10 if night else 0.25)
    c.line([(0.5, c.h - 0.5), (0.5, 0.5), (c.w - 0.5, 0.5)], light, 1)
    c.line([(c.w - 0.5, 0.5), (c.w - 0.5, c.h - 0.5), (0.5, c.h - 0.5)], edge, 1)
    if c.w >= 60 and c.h >= 40:
        for sx, sy in ((5, 5), (c.w - 5, 5), (5, c.h - 5), (c.w - 5, c.h - 5)):
            c.circle(sx, sy, 2.2, fill=mix(base, (255, 255, 255), 0.15), outline=edge, width=0.6)
            c.line([(sx - 1.5, sy - 1.5), (sx + 1.5, sy + 1.5)], edge, 0.6)


def format_value(value, div):
    v = value / div
    if abs(v - round(v)) < 1e-6:
        return str(int(round(v)))
    return f"{v:g}"


def scale(c, needles, night, on_dial, div=1.0, labels=True, skip=(), zero=None):
    """Tick marks at the calibration points of each needle and the values beside them. Where
    several values share a point (a dial turning more than once) the first positive one is
    written; `zero` is what 0 reads (a clock's 12)."""
    mark = NIGHT_MARK if night else MARK
    placed = []
    for e in needles:
        px, py = e["position"]
        for point in sorted(e.get("calibration", []), key=lambda p: p["value"] < 0):
            x, y = point["point"]
            dx, dy = x - px, y - py
            r = math.hypot(dx, dy)
            if r < 8:
                continue
            ux, uy = dx / r, dy / r
            tick = max(3.0, min(8.0, r * 0.09))
            c.line([(px + ux * (r - tick), py + uy * (r - tick)), (px + ux * r, py + uy * r)], mark, 1.4)
            if not labels or point["value"] in skip:
                continue
            lx, ly = px + ux * (r - tick - 7), py + uy * (r - tick - 7)
            if any(math.hypot(lx - ox, ly - oy) < 9 for ox, oy in placed):
                continue
            placed.append((lx, ly))
            size = max(6.0, min(11.0, r * 0.13))
            text = zero if zero is not None and point["value"] == 0 else format_value(point["value"], div)
            c.text(lx, ly, text, size, mark, kind="digits", anchor="mm")


def dial_disc(c, centre, radius, night):
    cx, cy = centre
    c.circle(cx, cy, radius + 2, fill=mix(NIGHT_PANEL if night else PANEL, (0, 0, 0), 0.4))
    c.circle(cx, cy, radius, fill=NIGHT_DIAL if night else DIAL)


# ---------------------------------------------------------------------------------------------
# Captions placed in the free room of a face

class Room:
    """The free room of a face on a grid of 2-pixel cells, with a summed-area table so that a
    candidate rectangle is tested at once."""

    CELL = 2

    def __init__(self, w, h):
        self.gw, self.gh = max(1, w // self.CELL), max(1, h // self.CELL)
        self.used = [[0] * self.gw for _ in range(self.gh)]
        self._sums = None

    def take(self, x0, y0, x1, y1):
        g = self.CELL
        for gy in range(max(0, int(y0 // g)), min(self.gh, int(math.ceil(y1 / g)))):
            row = self.used[gy]
            for gx in range(max(0, int(x0 // g)), min(self.gw, int(math.ceil(x1 / g)))):
                row[gx] = 1
        self._sums = None

    def _table(self):
        if self._sums is None:
            s = [[0] * (self.gw + 1) for _ in range(self.gh + 1)]
            for y in range(self.gh):
                acc = 0
                for x in range(self.gw):
                    acc += self.used[y][x]
                    s[y + 1][x + 1] = s[y][x + 1] + acc
            self._sums = s
        return self._sums

    def find(self, w, h, after=(0, 0)):
        """The first free spot for a w by h rectangle in reading order at or after `after`
        (a cell row and column), as pixel coordinates and the cell it starts in."""
        s = self._table()
        cw, ch = int(math.ceil(w / self.CELL)) + 1, int(math.ceil(h / self.CELL)) + 1
        start_row, start_col = after
        for gy in range(1, self.gh - ch):
            for gx in range(1, self.gw - cw):
                if (gy, gx) < (start_row, start_col):
                    continue
                total = s[gy + ch][gx + cw] - s[gy][gx + cw] - s[gy + ch][gx] + s[gy][gx]
                if total == 0:
                    return (gx * self.CELL + 1, gy * self.CELL + 1), (gy, gx)
        return None, None


def place_captions(c, captions, room, colour, largest=10.0, smallest=5.0):
    """Each caption in turn at the first free place in reading order, at the largest size that
    finds room; the order of the captions is kept where the room allows."""
    after = (0, 0)
    for text in captions:
        px = largest
        while px >= smallest:
            w, h = c.text_size(text, px)
            spot, cell = room.find(w + 2, h + 2, after)
            if spot is None and after != (0, 0):
                spot, cell = room.find(w + 2, h + 2)
            if spot is not None:
                x, y = spot
                c.text(x, y, text, px, colour)
                room.take(x - 1, y - 1, x + w + 2, y + h + 2)
                after = (cell[0], cell[1] + int(w / Room.CELL) + 1)
                break
            px -= 1.0
