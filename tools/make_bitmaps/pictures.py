"""What each role looks like: faces, dials, lamps, switches, levers, guards, needles, drums,
cards, flags, labels and night overlays."""

import math

from draw import (DIAL, LAMP, MARK, METAL, METAL_DARK, NIGHT_DIAL, NIGHT_MARK, NIGHT_METAL, NIGHT_PANEL, PANEL,
                  Canvas, Room, dial_disc, lamp_colour, mix, panel_plate, place_captions, scale)

MARK_ROLES_WITH_SCALE = ("needle",)


def colour_option(desc, key, default):
    name = desc.get(key)
    if name is None:
        return default
    if name in LAMP:
        return LAMP[name]
    named = {"black": (26, 26, 28), "white": MARK, "grey": PANEL, "orange": (255, 120, 20), "yellow": (250, 214, 40),
             "metal": METAL, "dark": (40, 42, 45)}
    if name in named:
        return named[name]
    r, g, b = (int(name[i:i + 2], 16) for i in (0, 2, 4))
    return r, g, b


# ---------------------------------------------------------------------------------------------
# Faces

def face(ctx, bitmap, desc, size, night=False, overlay=False):
    """A gauge's face: the panel (or the black dial of an instrument), the scale of its needles,
    bezels round its lamps and its captions in the free room. A night face is the same, dark,
    with lit markings; a night overlay also leaves see-through the elements drawn before it."""
    night = night or desc.has("night")
    c = Canvas(size, None if overlay and desc.has("clear") else (0, 0, 0))
    gauge = ctx.gauge_of(bitmap)
    elements = gauge["elements"] if gauge else []
    style = desc.get("style", "panel")
    colour = colour_option(desc, "colour", None)
    if style == "dial" or desc.role == "dial":
        c.rect(0, 0, c.w, c.h, fill=mix(NIGHT_PANEL if night else PANEL, (0, 0, 0), 0.55))
    elif not desc.has("clear"):
        panel_plate(c, night, colour)
    room = Room(c.w, c.h)
    mark = NIGHT_MARK if night else MARK

    needles = [e for e in elements if e["kind"] == "needle" and e.get("calibration")
               and ctx.role_of(e["bitmap"]) in MARK_ROLES_WITH_SCALE]
    captions = list(desc.captions)
    if style == "dial" or desc.role == "dial":
        circles = dial_circles(needles, c)
        for centre, radius in circles:
            dial_disc(c, centre, radius, night)
        if circles and captions:
            # An instrument's legend sits on its dial, below the pivot.
            (cx, cy), radius = max(circles, key=lambda cr: cr[1])
            for i, text in enumerate(captions):
                c.fit_text(text, cx, cy + radius * (0.42 + 0.16 * i), radius * 0.9, radius * 0.15, mark, largest=10)
            captions = []
        for centre, radius in circles:
            room.take(centre[0] - radius, centre[1] - radius, centre[0] + radius, centre[1] + radius)
    if needles and not desc.has("noscale"):
        scale(c, needles, night, True, div=desc.num("div", 1.0), labels=not desc.has("nolabels"),
              zero=desc.get("zero"))
        for e in needles:
            x, y = e["position"]
            r = max(math.hypot(p["point"][0] - x, p["point"][1] - y) for p in e["calibration"])
            room.take(x - r, y - r, x + r, y + r)

    # Bezels round the lamps and switch plates; their places are taken.
    for e in elements[1:]:
        bid = e["bitmap"]
        if bid == bitmap.id or bid == 0:
            continue
        w, h = ctx.size_of(bid)
        x, y = e["position"]
        role = ctx.role_of(bid)
        if e["kind"] in ("needle", "sprite"):
            continue
        if role in ("overlay", "face", "dial"):
            continue
        if role == "lamp" and not desc.has("clear"):
            c.rect(x - 1.5, y - 1.5, x + w + 1.5, y + h + 1.5, fill=mix(c_base(night, colour), (0, 0, 0), 0.5),
                   radius=3)
        room.take(x - 2, y - 2, x + w + 2, y + h + 2)
    for box in (gauge or {}).get("boxes", []) if desc.has("keepboxes") else ():
        bx, by = box["at"]
        room.take(bx, by, bx + box["size"][0], by + box["size"][1])

    for text, x, y in desc.placed:
        size = desc.num("text", 9.0)
        w, h = c.text_size(text, size)
        while w > c.w - 2 and size > 4:
            size -= 0.5
            w, h = c.text_size(text, size)
        c.text(x, y, text, size, mark, anchor="mm")
        room.take(x - w / 2 - 1, y - h / 2 - 1, x + w / 2 + 1, y + h / 2 + 1)
    place_captions(c, captions, room, mark, largest=desc.num("text", 9.0))

    if overlay:
        # What the chain draws before the overlay shows through it.
        if gauge:
            depth = next((e["depth"] for e in elements if e["bitmap"] == bitmap.id), 0)
            for e in elements[1:]:
                if e["depth"] < depth and e["kind"] != "needle" and e["bitmap"] != bitmap.id:
                    w, h = ctx.size_of(e["bitmap"])
                    x, y = e["position"]
                    c.punch(x, y, x + w, y + h)
    return c.result()


def c_base(night, colour):
    return NIGHT_PANEL if night else (colour or PANEL)


def dial_circles(needles, c):
    """One dial round each pivot that needles share, as large as its farthest point allows."""
    out = {}
    for e in needles:
        x, y = e["position"]
        r = max(math.hypot(p["point"][0] - x, p["point"][1] - y) for p in e["calibration"])
        out[(x, y)] = max(out.get((x, y), 0), r + 3)
    return [((x, y), min(r, max(x, c.w - x, 8), max(y, c.h - y, 8))) for (x, y), r in out.items()]


def overlay(ctx, bitmap, desc, size):
    return face(ctx, bitmap, desc, size, night=True, overlay=True)


def legend(ctx, bitmap, desc, size):
    """Legends laid over a face by day (a ring of captions, a speed card): see-through with `clear`
    but for its captions."""
    return face(ctx, bitmap, desc, size, overlay=True)


def toggle(ctx, bitmap, desc, size):
    """A panel-toggle icon: a small dark plate with its caption, over which the hand clicks."""
    c = Canvas(size, (0, 0, 0))
    c.rect(0, 0, c.w, c.h, fill=(40, 44, 48), outline=(150, 154, 158), width=1.5, radius=6)
    text = desc.captions[0] if desc.captions else ""
    c.fit_text(text, c.w / 2, c.h / 2, c.w - 8, c.h - 8, (250, 214, 40), largest=16)
    return c.result()


# ---------------------------------------------------------------------------------------------
# Lamps and flags

def lamp(ctx, bitmap, desc, size):
    """A lamp lens: dim (unlit glass of its colour) or bright (lit, with a glow), with its
    caption engraved on the lens where it has one.

    A lamp that is a whole gauge of its own with mouse boxes beside it is a see-through picture
    the gauge's size with the lens at `lens=X,Y,W,H`."""
    lens = desc.get("lens")
    c = Canvas(size, None if bitmap.transparent or lens else PANEL)
    colour = lamp_colour(desc.get("colour", "white"))
    lit = not desc.has("dim")
    body = colour if lit else mix(colour, (20, 20, 20), 0.72)
    x0, y0, w, h = (float(v) for v in lens.split(",")) if lens else (0.0, 0.0, c.w, c.h)
    shape = desc.get("shape", "round" if abs(w - h) <= 2 and not desc.captions else "square")
    if shape == "round":
        r = min(w, h) / 2
        cx, cy = x0 + w / 2, y0 + h / 2
        c.circle(cx, cy, r - 0.3, fill=mix(body, (30, 30, 30), 0.5))
        c.circle(cx, cy, r - 1.6, fill=body)
        if lit:
            c.circle(cx - r * 0.25, cy - r * 0.25, r * 0.35, fill=mix(body, (255, 255, 255), 0.55))
    else:
        c.rect(x0, y0, x0 + w, y0 + h, fill=mix(body, (30, 30, 30), 0.5), radius=2)
        c.rect(x0 + 1.3, y0 + 1.3, x0 + w - 1.3, y0 + h - 1.3, fill=body, radius=1.5)
        if lit:
            c.rect(x0 + 2.5, y0 + 2.5, x0 + w - 2.5, y0 + h * 0.4, fill=mix(body, (255, 255, 255), 0.3), radius=1)
    for i, text in enumerate(desc.captions[:2]):
        n = min(2, len(desc.captions))
        ink = (40, 20, 10) if lit else mix(body, (255, 255, 255), 0.35)
        c.fit_text(text, x0 + w / 2, y0 + h * (i + 1) / (n + 1), w - 3, h / n - 1, ink, largest=11, smallest=3.5)
    return c.result()


def flag(ctx, bitmap, desc, size):
    """A warning or valve flag: black, white, red or striped, with its word."""
    c = Canvas(size, None if bitmap.transparent else PANEL)
    kind = desc.get("colour", "striped")
    w, h = c.w, c.h
    if kind == "striped":
        c.rect(0, 0, w, h, fill=(235, 235, 235))
        step = max(3.0, h / 2)
        x = -h
        while x < w + h:
            c.polygon([(x, h), (x + step, h), (x + step + h, 0), (x + h, 0)], fill=(210, 30, 25))
            x += 2 * step
    else:
        base = colour_option(desc, "colour", (26, 26, 28))
        c.rect(0, 0, w, h, fill=base, outline=mix(base, (0, 0, 0), 0.4), width=0.8)
    if desc.captions:
        ink = (20, 20, 20) if kind in ("white", "striped", "yellow", "amber") else MARK
        c.fit_text(desc.captions[0], w / 2, h / 2, w - 2, h - 1, ink, largest=10, smallest=3.5)
    return c.result()


def label(ctx, bitmap, desc, size):
    """A caption plate of its own (shown or hidden by the gauge): its words on the panel."""
    night = desc.has("night")
    c = Canvas(size, None if bitmap.transparent and desc.has("clear") else (0, 0, 0))
    base = colour_option(desc, "colour", NIGHT_PANEL if night else PANEL)
    if not desc.has("clear"):
        c.rect(0, 0, c.w, c.h, fill=base)
    ink = colour_option(desc, "ink", NIGHT_MARK if night else MARK)
    n = max(1, len(desc.captions))
    for i, text in enumerate(desc.captions):
        c.fit_text(text, c.w / 2, c.h * (2 * i + 1) / (2 * n), c.w - 2, c.h / n - 1, ink, largest=12, smallest=3.5)
    return c.result()


def highlight(ctx, bitmap, desc, size):
    """A highlight frame: a bright outline, see-through inside."""
    c = Canvas(size, None)
    colour = colour_option(desc, "colour", (250, 214, 40))
    c.rect(0, 0, c.w, c.h, outline=colour, width=2.5, radius=4)
    return c.result()


def blank(ctx, bitmap, desc, size):
    """A picture the gauge never shows: a plain plate of the panel's grey."""
    c = Canvas(size, PANEL)
    return c.result()


def bar(ctx, bitmap, desc, size):
    """A plain bar (command bars, no-data bars, tapes' index): its colour on black or see-through."""
    c = Canvas(size, None if bitmap.transparent else PANEL)
    colour = colour_option(desc, "colour", (250, 214, 40) if not desc.has("night") else NIGHT_MARK)
    c.rect(0, 0, c.w, c.h, fill=colour, radius=min(c.w, c.h) / 4)
    return c.result()


def mover_travel(element):
    """How far a moving image's strip slides across its window, in pixels along x and y: one
    pixel a unit of its ranges."""
    return (abs(element.get("max_x", 0) - element.get("min_x", 0)), abs(element.get("max_y", 0) - element.get("min_y", 0)))


def mover(ctx, bitmap, desc, size):
    """Something seen moving through a window (the attitude director's aircraft symbol and
    command bars): a see-through strip the window's size (`window=WxH`, written as the mask, the
    bitmap after it) plus the travel of the element's ranges, with the thing at `at=X,Y` of the
    window when the values are at the middle of their ranges: `shape=symbol` (the aircraft's
    wings), `hbar` or `vbar` (a command bar)."""
    c = Canvas(size, None)
    tx, ty = mover_travel(bitmap.uses[0].element)
    ax, ay = desc.point("at")
    x, y = ax + tx / 2, ay + ty / 2
    colour = colour_option(desc, "colour", (250, 214, 40) if not desc.has("night") else NIGHT_MARK)
    shape = desc.get("shape", "hbar")
    length = desc.num("length", 100)
    if shape == "symbol":
        half = length / 2
        edge = (30, 20, 10)
        for sign in (-1, 1):
            wing = [(x + sign * half * 0.25, y), (x + sign * half, y), (x + sign * half, y + 3.5),
                    (x + sign * half * 0.32, y + 3.5), (x + sign * half * 0.22, y + 9)]
            c.polygon(wing, fill=colour, outline=edge)
        c.circle(x, y, 2.6, fill=colour, outline=edge)
    elif shape == "vbar":
        c.rect(x - 1.6, y - length / 2, x + 1.6, y + length / 2, fill=colour, radius=1)
    else:
        c.rect(x - length / 2, y - 1.6, x + length / 2, y + 1.6, fill=colour, radius=1)
    return c.result()


def mover_mask(desc):
    """The window a mover is seen through, as its mask: opaque, the window's size."""
    w, h = (int(v) for v in desc.get("window").lower().split("x"))
    return Canvas((w, h), (255, 255, 255)).result()


# ---------------------------------------------------------------------------------------------
# Switches, levers, guards and buttons

def _metal(night):
    return (NIGHT_METAL, mix(NIGHT_METAL, (0, 0, 0), 0.4)) if night else (METAL, METAL_DARK)


def switch(ctx, bitmap, desc, size):
    """A toggle switch: its hexagon nut and the bat thrown up, down, left, right or at centre."""
    night = desc.has("night")
    c = Canvas(size, None if bitmap.transparent else (NIGHT_PANEL if night else PANEL))
    light, dark = _metal(night)
    w, h = c.w, c.h
    pos = next((p for p in ("up", "down", "left", "right", "centre") if desc.has(p)), "centre")
    if pos in ("up", "down"):
        nut = (w / 2, h - w * 0.45) if pos == "up" else (w / 2, w * 0.45)
    elif pos in ("left", "right"):
        nut = (w - h * 0.45, h / 2) if pos == "left" else (h * 0.45, h / 2)
    else:
        nut = (w / 2, h / 2)
    nr = max(2.5, min(w, h) * 0.36)
    c.circle(nut[0], nut[1], nr, fill=dark)
    c.circle(nut[0], nut[1], nr * 0.7, fill=mix(light, dark, 0.5))
    tip = {"up": (w / 2, min(w, h) * 0.22), "down": (w / 2, h - min(w, h) * 0.22),
           "left": (min(w, h) * 0.22, h / 2), "right": (w - min(w, h) * 0.22, h / 2), "centre": nut}[pos]
    bat = max(1.6, min(w, h) * 0.2)
    if pos != "centre":
        c.line([nut, tip], dark, bat + 1.2)
        c.line([nut, tip], light, bat)
    c.circle(tip[0], tip[1], bat * 0.85, fill=light, outline=dark, width=0.7)
    return c.result()


def rotary(ctx, bitmap, desc, size):
    """A rotary selector knob drawn in one of its positions: a bar knob turned by `angle`
    degrees (0 up, clockwise)."""
    night = desc.has("night")
    c = Canvas(size, None if bitmap.transparent else (NIGHT_PANEL if night else PANEL))
    light, dark = _metal(night)
    w, h = c.w, c.h
    r = min(w, h) / 2 - 0.5
    angle = math.radians(desc.num("angle", 0))
    c.circle(w / 2, h / 2, r, fill=(30, 30, 32) if not night else (20, 20, 22), outline=dark, width=0.8)
    dx, dy = math.sin(angle), -math.cos(angle)
    half = r * 0.95
    c.line([(w / 2 - dx * half, h / 2 - dy * half), (w / 2 + dx * half, h / 2 + dy * half)], (50, 50, 52), r * 0.55)
    c.line([(w / 2, h / 2), (w / 2 + dx * half, h / 2 + dy * half)], NIGHT_MARK if night else MARK, max(1.0, r * 0.14))
    return c.result()


def lever(ctx, bitmap, desc, size):
    """A lever (gear, flaps, speed brake, cocks, emergency): a shaft with its knob, drawn from
    its root to where the position puts the knob."""
    night = desc.has("night")
    c = Canvas(size, None if bitmap.transparent else (NIGHT_PANEL if night else PANEL))
    light, dark = _metal(night)
    w, h = c.w, c.h
    pos = next((p for p in ("up", "down", "left", "right", "centre") if desc.has(p)), "up")
    knob_colour = colour_option(desc, "knob", (30, 30, 32) if not night else (25, 25, 27))
    kw = min(w, h * 2) * 0.9 if pos in ("up", "down", "centre") else min(h, w * 2) * 0.9
    if pos in ("up", "down", "centre"):
        ky = {"up": kw * 0.3, "down": h - kw * 0.3, "centre": h / 2}[pos]
        root = h / 2 if pos == "centre" else (h - 2 if pos == "up" else 2)
        c.line([(w / 2, root), (w / 2, ky)], dark, max(2.0, w * 0.18))
        c.line([(w / 2, root), (w / 2, ky)], light, max(1.2, w * 0.1))
        c.rect(w / 2 - kw / 2, ky - kw * 0.28, w / 2 + kw / 2, ky + kw * 0.28, fill=knob_colour, outline=dark,
               width=0.8, radius=kw * 0.12)
    else:
        kx = kw * 0.3 if pos == "left" else w - kw * 0.3
        root = w - 2 if pos == "left" else 2
        c.line([(root, h / 2), (kx, h / 2)], dark, max(2.0, h * 0.18))
        c.line([(root, h / 2), (kx, h / 2)], light, max(1.2, h * 0.1))
        c.rect(kx - kw * 0.28, h / 2 - kw / 2, kx + kw * 0.28, h / 2 + kw / 2, fill=knob_colour, outline=dark,
               width=0.8, radius=kw * 0.12)
    if desc.captions:
        c.fit_text(desc.captions[0], w / 2, h / 2, w - 2, h * 0.2, NIGHT_MARK if night else MARK, largest=8)
    return c.result()


def guard(ctx, bitmap, desc, size):
    """A switch guard, red unless said otherwise: closed, a striped cover over the switch;
    open, the cover lifted, seen edge-on."""
    c = Canvas(size, None if bitmap.transparent else PANEL)
    colour = colour_option(desc, "colour", LAMP["red"])
    body = mix(colour, (40, 0, 0), 0.25)
    w, h = c.w, c.h
    if desc.has("open"):
        c.rect(1, 1, w - 1, h - 1, fill=mix(body, (0, 0, 0), 0.3), radius=2)
        c.rect(2, 2, w - 2, max(3, h * 0.35), fill=body, radius=2)
    else:
        c.rect(0.5, 0.5, w - 0.5, h - 0.5, fill=body, outline=mix(body, (0, 0, 0), 0.45), width=1, radius=3)
        step = max(4.0, w / 4)
        x = -h
        while x < w:
            c.polygon([(x, h - 2), (x + step / 2, h - 2), (x + step / 2 + h - 4, 2), (x + h - 4, 2)],
                      fill=mix(body, (255, 255, 255), 0.15))
            x += step
    return c.result()


def button(ctx, bitmap, desc, size):
    """A push button, raised or pressed in, with its word where it has one."""
    night = desc.has("night")
    c = Canvas(size, None if bitmap.transparent else (NIGHT_PANEL if night else PANEL))
    light, dark = _metal(night)
    base = colour_option(desc, "colour", (34, 34, 36))
    w, h = c.w, c.h
    pressed = desc.has("pressed")
    r = min(w, h) / 2 - 0.5
    c.circle(w / 2, h / 2, r, fill=dark)
    c.circle(w / 2, h / 2, r * (0.72 if pressed else 0.82), fill=mix(base, (0, 0, 0), 0.3) if pressed else base)
    if not pressed:
        c.circle(w / 2 - r * 0.25, h / 2 - r * 0.25, r * 0.25, fill=mix(base, (255, 255, 255), 0.25))
    if desc.captions:
        c.fit_text(desc.captions[0], w / 2, h / 2, r * 1.3, r, NIGHT_MARK if night else MARK, largest=8)
    return c.result()


# ---------------------------------------------------------------------------------------------
# Needles: every needle bitmap points right from its pivot

def _pivots(bitmap):
    return [(u.element["pivot"], u) for u in bitmap.uses]


def needle(ctx, bitmap, desc, size):
    """A pointer: a tapered white (or coloured) blade from the pivot to its tip, a counterweight
    tail behind the pivot where the bitmap has room, and the hub."""
    c = Canvas(size, None)
    night = desc.has("night")
    colour = colour_option(desc, "colour", NIGHT_MARK if night else MARK)
    (px, py), _ = _pivots(bitmap)[0]
    w, h = c.w, c.h
    half = max(1.0, min(py, 5) * 0.55)
    start = max(0, px)
    tip = w - 0.5
    if px > 0:  # the tail
        c.polygon([(px, py - half * 1.6), (0.5, py - half * 1.2), (0.5, py + half * 1.2), (px, py + half * 1.6)],
                  fill=mix(colour, (0, 0, 0), 0.55))
    base_x = start if px <= 0 else px
    c.polygon([(base_x, py - half), (tip - half * 3, py - half * 0.55), (tip, py), (tip - half * 3, py + half * 0.55),
               (base_x, py + half)], fill=colour)
    if 0 <= px < w and py < h and px > 0:
        hub = min(py, max(2.0, half * 2.2))
        c.circle(px, py, hub, fill=(40, 40, 42), outline=colour, width=0.6)
    return c.result()


def bug(ctx, bitmap, desc, size):
    """A speed or heading bug: a notched marker at the tip end of the bitmap."""
    c = Canvas(size, None)
    colour = colour_option(desc, "colour", (255, 120, 20) if not desc.has("night") else NIGHT_MARK)
    (px, py), _ = _pivots(bitmap)[0]
    w, h = c.w, c.h
    length = desc.num("bug", 10)
    x0 = max(0, w - length)
    half = min(py, 7)
    c.polygon([(x0, py - half), (w - 0.5, py - half), (w - 0.5, py + half), (x0, py + half), (x0 + length * 0.45, py)],
              fill=colour)
    return c.result()


def knob(ctx, bitmap, desc, size):
    """A knob turned by its needle: a round black knob about the pivot with a white index line
    pointing right, and a bar across it for the bar knobs."""
    c = Canvas(size, None)
    night = desc.has("night")
    mark = NIGHT_MARK if night else MARK
    (px, py), _ = _pivots(bitmap)[0]
    w, h = c.w, c.h
    r = max(2.0, min(px if px > 0 else w / 2, py, w - px - 1 if px > 0 else w / 2, h - py - 1) - 0.5)
    if desc.has("bar"):
        c.rect(max(0.5, px - (w - px)), py - r * 0.45, w - 0.5, py + r * 0.45, fill=(36, 36, 38), outline=METAL_DARK,
               width=0.7, radius=r * 0.3)
    c.circle(px, py, r, fill=(30, 30, 32), outline=METAL_DARK if not night else NIGHT_METAL, width=0.8)
    c.circle(px, py, r * 0.7, fill=(44, 44, 46))
    # The index runs out to the bitmap's end, which is as far as the knob's scale reaches.
    c.line([(px + r * 0.15, py), (w - 0.5, py)], mark, max(1.0, r * 0.16))
    return c.result()


def flag_needle(ctx, bitmap, desc, size):
    """A warning flag swung into view on an arm: the flag at the tip end, its word on it."""
    c = Canvas(size, None)
    (px, py), _ = _pivots(bitmap)[0]
    w, h = c.w, c.h
    fw = desc.num("flag", min(w, 24))
    c.rect(w - fw, 0.5, w - 0.5, h - 0.5, fill=(215, 35, 28), outline=(120, 10, 10), width=0.8)
    if desc.captions:
        c.fit_text(desc.captions[0], w - fw / 2, h / 2, fw - 2, h - 2, MARK, largest=12)
    return c.result()


# ---------------------------------------------------------------------------------------------
# Drums, cards, ball

def drum(ctx, bitmap, desc, size, cells=1, axis="y"):
    """A rolling drum: one cell per value, top to bottom from the first value, each showing its
    character (by default the digits 0 to 9 over and over) white on black, or lit at night."""
    night = desc.has("night")
    c = Canvas(size, (14, 14, 16) if not night else (8, 8, 10))
    ink = colour_option(desc, "ink", NIGHT_MARK if night else MARK)
    chars = desc.get("chars", "0123456789")
    words = [w for w in chars.split(",")] if "," in chars else list(chars)
    if desc.captions:
        words = desc.captions
    cw, ch = (c.w, c.h / cells) if axis == "y" else (c.w / cells, c.h)
    for i in range(cells):
        text = words[i % len(words)]
        x, y = (cw / 2, ch * i + ch / 2) if axis == "y" else (cw * i + cw / 2, ch / 2)
        c.fit_text(text, x, y, cw - 2, ch * 0.8, ink, kind="digits", largest=ch * 0.8, smallest=3)
    return c.result()


def card(ctx, bitmap, desc, size):
    """A turning card: a compass card, an attitude sphere, a bank-pointer ring, a clock bezel,
    a dial disc or a small marker, drawn about the card's centre."""
    kind = desc.get("card", "compass")
    night = desc.has("night")
    mark = NIGHT_MARK if night else MARK
    c = Canvas(size, None)
    turn = _turning_point(bitmap)
    if not (0 <= turn[0] < c.w and 0 <= turn[1] < c.h):
        return _orbiting_piece(c, kind, turn, mark)
    cx, cy = desc.point("centre") or (c.w / 2 - 0.5, c.h / 2 - 0.5)
    r = min(cx, cy, c.w - cx, c.h - cy) - 1
    # A card drawn enlarged on the gauge is drawn smaller here, so that it fits its dial there.
    r /= max(1.0, bitmap.uses[0].element.get("texture_scale_x", 1.0))
    if kind == "compass":
        c.circle(cx, cy, r, fill=(26, 26, 28) if not night else (12, 12, 14))
        for deg in range(0, 360, 5):
            a = math.radians(deg)
            long = deg % 10 == 0
            r0 = r * (0.86 if long else 0.92)
            c.line([(cx + math.sin(a) * r0, cy - math.cos(a) * r0), (cx + math.sin(a) * r, cy - math.cos(a) * r)], mark,
                   1.0 if long else 0.7)
        names = {0: "N", 90: "E", 180: "S", 270: "W"}
        for deg in range(0, 360, 30):
            a = math.radians(deg)
            text = names.get(deg, str(deg // 10))
            _rotated_text(c, text, cx + math.sin(a) * r * 0.72, cy - math.cos(a) * r * 0.72, deg, r * 0.14, mark)
    elif kind == "sphere":
        # Sky above, ground below, the horizon and a pitch ladder every 10 degrees.
        sky, ground = ((50, 110, 190), (120, 80, 40)) if not night else ((30, 60, 100), (70, 48, 26))
        c.rect(0, 0, c.w, cy, fill=sky)
        c.rect(0, cy, c.w, c.h, fill=ground)
        c.line([(0, cy), (c.w, cy)], mark, max(1.5, c.h / 150))
        step = desc.num("pitch", c.h / 12)
        for k in range(-5, 6):
            if k == 0:
                continue
            y = cy - k * step
            half = c.w * (0.18 if k % 2 == 0 else 0.1)
            c.line([(cx - half, y), (cx + half, y)], mark, max(1.2, c.h / 200))
            if k % 2 == 0:
                c.text(cx + half + 8, y, str(abs(k) * 5), step * 0.45, mark, kind="digits", anchor="lm")
    elif kind == "bank":
        for deg in (-60, -45, -30, -20, -10, 0, 10, 20, 30, 45, 60):
            a = math.radians(deg)
            r0 = r * (0.9 if deg % 30 else 0.84)
            c.line([(cx + math.sin(a) * r0, cy - math.cos(a) * r0), (cx + math.sin(a) * r, cy - math.cos(a) * r)], mark,
                   1.4)
        c.polygon([(cx, cy - r * 0.84), (cx - r * 0.06, cy - r * 0.74), (cx + r * 0.06, cy - r * 0.74)],
                  fill=(255, 120, 20) if not night else NIGHT_MARK)
    elif kind == "bezel":
        c.circle(cx, cy, r, outline=(60, 60, 62), width=r * 0.16)
        for minute in range(0, 60, 5):
            a = math.radians(minute * 6)
            _rotated_text(c, str(minute), cx + math.sin(a) * r * 0.92, cy - math.cos(a) * r * 0.92, minute * 6, r * 0.08,
                          mark)
    elif kind == "dial":
        c.circle(cx, cy, r, fill=(26, 26, 28) if not night else (12, 12, 14))
        labels = desc.captions or [str(v) for v in range(0, 11)]
        span = desc.num("span", 300)
        for i, text in enumerate(labels):
            deg = -span / 2 + span * i / max(1, len(labels) - 1)
            a = math.radians(deg)
            c.line([(cx + math.sin(a) * r * 0.85, cy - math.cos(a) * r * 0.85), (cx + math.sin(a) * r, cy - math.cos(a) * r)],
                   mark, 1.2)
            _rotated_text(c, text, cx + math.sin(a) * r * 0.7, cy - math.cos(a) * r * 0.7, deg, r * 0.12, mark)
    elif kind == "course":
        # The course card: a compass rose with the course arrow and the deviation dots.
        c.circle(cx, cy, r, fill=(26, 26, 28) if not night else (12, 12, 14))
        for deg in range(0, 360, 10):
            a = math.radians(deg)
            r0 = r * (0.85 if deg % 30 == 0 else 0.92)
            c.line([(cx + math.sin(a) * r0, cy - math.cos(a) * r0), (cx + math.sin(a) * r, cy - math.cos(a) * r)], mark, 1)
        c.polygon([(cx, cy - r * 0.8), (cx - r * 0.08, cy - r * 0.6), (cx + r * 0.08, cy - r * 0.6)],
                  fill=(250, 214, 40))
        c.line([(cx, cy + r * 0.8), (cx, cy + r * 0.6)], (250, 214, 40), r * 0.05)
        for k in (-2, -1, 1, 2):
            c.circle(cx + k * r * 0.22, cy, r * 0.04, fill=mark)
    elif kind == "devbar":
        c.rect(cx - max(1.5, r * 0.04), cy - r * 0.55, cx + max(1.5, r * 0.04), cy + r * 0.55, fill=(250, 214, 40))
    elif kind == "marker":
        c.polygon([(cx, cy - r), (cx - r * 0.35, cy - r * 0.55), (cx + r * 0.35, cy - r * 0.55)],
                  fill=(255, 120, 20) if not night else NIGHT_MARK)
    elif kind == "window":
        c.rect(cx - r * 0.5, cy - r, cx + r * 0.5, cy - r * 0.55, fill=(26, 26, 28), outline=mark, width=1)
    if desc.get("disc"):
        # An attitude sphere seen through its instrument's round window: a disc of that radius
        # (in gauge pixels), so that the bezel and knobs round the window stay in sight.
        c.keep_disc(cx, cy, desc.num("disc") / (bitmap.uses[0].element.get("texture_scale_x") or 1.0))
    return c.result()


def _turning_point(bitmap):
    """The point a sprite turns about (its texture centre, a point of the gauge), in its own
    picture's pixels."""
    e = bitmap.uses[0].element
    tx, ty = e.get("texture_centre", (0, 0))
    px, py = e["position"]
    return (tx - px) / (e.get("texture_scale_x") or 1.0), (ty - py) / (e.get("texture_scale_y") or 1.0)


def _orbiting_piece(c, kind, turn, mark):
    """A small piece that turns about a point outside itself, the centre of the dial it lies on:
    an index marker pointing out from that centre, a window frame with its index, or a stretch of
    a dial's scale along the arc through the piece."""
    ox, oy = turn
    mx, my = c.w / 2, c.h / 2
    radius = math.hypot(mx - ox, my - oy)
    ux, uy = (mx - ox) / radius, (my - oy) / radius  # outward, from the dial's centre
    vx, vy = -uy, ux
    half = min(c.w, c.h) / 2 - 0.5
    if kind == "marker":
        tip = (mx + ux * half, my + uy * half)
        back = (mx - ux * half, my - uy * half)
        c.polygon([tip, (back[0] + vx * half * 0.7, back[1] + vy * half * 0.7),
                   (back[0] - vx * half * 0.7, back[1] - vy * half * 0.7)], fill=(255, 120, 20))
    elif kind == "window":
        c.rect(0.5, 0.5, c.w - 0.5, c.h - 0.5, fill=(26, 26, 28), outline=mark, width=1)
        c.line([(mx - ux * half * 0.6, my - uy * half * 0.6), (mx + ux * half * 0.6, my + uy * half * 0.6)], mark, 1.2)
    else:
        # the scale: a tick every 5 degrees of the arc, a figure every 15
        span = math.degrees(math.hypot(c.w, c.h) / radius)
        mid = math.degrees(math.atan2(ux, -uy))
        for k in range(-int(span // 5) - 1, int(span // 5) + 2):
            deg = round(mid / 5) * 5 + k * 5
            a = math.radians(deg)
            sx, sy = math.sin(a), -math.cos(a)
            long = deg % 15 == 0
            r0 = radius - (half * 0.9 if long else half * 0.5)
            c.line([(ox + sx * r0, oy + sy * r0), (ox + sx * (radius + half * 0.2), oy + sy * (radius + half * 0.2))],
                   mark, 1.0 if long else 0.7)
            if long:
                _rotated_text(c, str((deg // 15) % 24), ox + sx * (radius - half * 1.4), oy + sy * (radius - half * 1.4),
                              deg, max(5.0, half * 0.5), mark)
    return c.result()


def _rotated_text(c, text, x, y, degrees, px, fill):
    w, h = c.text_size(text, px, "digits")
    tile = Canvas((int(w + 4), int(h + 4)), None)
    tile.text(tile.w / 2, tile.h / 2, text, px, fill, kind="digits", anchor="mm")
    img = tile.img.rotate(-degrees, expand=True, resample=3)
    c.img.alpha_composite(img, (int(x * 3 - img.width / 2), int(y * 3 - img.height / 2)))


def ball(ctx, bitmap, desc, size):
    """The turn indicator's ball."""
    c = Canvas(size, None)
    colour = (20, 20, 22) if not desc.has("night") else (60, 50, 40)
    r = min(c.w, c.h) / 2 - 0.5
    c.circle(c.w / 2, c.h / 2, r, fill=colour, outline=(150, 150, 150), width=0.5)
    return c.result()


DRAWERS = {
    "face": face, "dial": face, "overlay": overlay, "legend": legend, "toggle": toggle, "lamp": lamp, "flag": flag, "label": label,
    "highlight": highlight, "blank": blank, "bar": bar, "switch": switch, "rotary": rotary, "lever": lever,
    "guard": guard, "button": button, "needle": needle, "bug": bug, "knob": knob, "flagneedle": flag_needle,
    "drum": drum, "card": card, "ball": ball, "mover": mover,
}
