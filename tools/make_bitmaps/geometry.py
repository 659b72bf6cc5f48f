"""Where every bitmap is used, and the size each must have to fit its elements.

The element listing (`panelsim elements --json`) says where each element sits on its gauge, its
kind, flags, needle pivot and calibration points, moving-image ranges and sprite centres. The
sizes follow from it:

- a needle's bitmap points to the right (3 o'clock) from its pivot, with the pivot at the
  declared offset inside the bitmap: it is as long as its farthest calibration point and as
  thick as twice the pivot's height;
- a drum strip has one cell per value of its range (min to max), stacked top to bottom;
- a sprite turns about its texture centre, a point of the gauge, with its top left corner at the
  element's position: it is twice the distance from there to the centre (in its own, unscaled
  pixels), so that it turns about its middle;
- an icon is the size its description gives, or what its mouse box or its neighbours leave;
- a gauge's face holds every element, every mouse box and its width in millimetres at one
  pixel a millimetre.
"""

import math
from dataclasses import dataclass, field

TRANSPARENT = 0x1
BRIGHT = 0x4
HIDDEN = 0x40000000


@dataclass
class Use:
    gauge: dict
    element: dict

    @property
    def x(self):
        return self.element["position"][0]

    @property
    def y(self):
        return self.element["position"][1]


@dataclass
class Bitmap:
    id: int
    uses: list = field(default_factory=list)
    size: tuple = None  # (width, height) once decided

    @property
    def kinds(self):
        return {u.element["kind"] for u in self.uses}

    @property
    def is_root(self):
        return any(u.element["depth"] == 0 and u.element["path"] == "0" for u in self.uses)

    @property
    def transparent(self):
        # Black is see-through only where every element drawing the bitmap says so.
        return all(u.element["flags"] & TRANSPARENT for u in self.uses)

    @property
    def bright(self):
        return all(u.element["flags"] & BRIGHT for u in self.uses)

    @property
    def gauges(self):
        seen = []
        for u in self.uses:
            if u.gauge["name"] not in seen:
                seen.append(u.gauge["name"])
        return seen


def collect(listing):
    """Every bitmap id the chains name (0, no bitmap, is left out), with its uses."""
    bitmaps = {}
    for gauge in listing:
        for element in gauge["elements"]:
            bid = element["bitmap"]
            if bid == 0:
                continue
            bitmaps.setdefault(bid, Bitmap(bid)).uses.append(Use(gauge, element))
    return bitmaps


def needle_reach(element):
    """The distance from the pivot to the farthest calibration point (0 without a table)."""
    x, y = element["position"]
    return max((math.hypot(c["point"][0] - x, c["point"][1] - y) for c in element.get("calibration", [])),
               default=0.0)


def needle_size(bitmap, desc):
    """Width and height of a needle pointing right from its pivot (px, py) inside the bitmap."""
    width = height = 1
    for u in bitmap.uses:
        px, py = u.element["pivot"]
        reach = desc.num("length", 0) or needle_reach(u.element)
        if reach == 0:
            # No table: a knob or a pointer that turns whole, as long on both sides of the pivot.
            reach = max(px, 1)
        width = max(width, math.ceil(px + reach) + 1)
        height = max(height, 2 * py + 1)
    return width, height


def drum_cells(element):
    """The number of cells of a strip and whether it runs down (y) or across (x)."""
    if element.get("moves_y") and element["max_y"] != element["min_y"]:
        return int(round(abs(element["max_y"] - element["min_y"]))) + 1, "y"
    if element.get("moves_x") and element["max_x"] != element["min_x"]:
        return int(round(abs(element["max_x"] - element["min_x"]))) + 1, "x"
    return 1, "y"


def neighbour_gap(use, axis):
    """The distance to the nearest other element of the gauge along one axis, on the same row
    (axis 0) or column (axis 1); None when nothing stands there."""
    best = None
    for other in use.gauge["elements"]:
        if other is use.element or other["depth"] == 0:
            continue
        ox, oy = other["position"]
        d = (ox - use.x) if axis == 0 else (oy - use.y)
        across = abs(oy - use.y) if axis == 0 else abs(ox - use.x)
        if d > 3 and across < 8 and (best is None or d < best):
            best = d
    return best


def box_room(use):
    """What the smallest mouse box holding the element's corner leaves to its right and below."""
    best = None
    for box in use.gauge.get("boxes", []):
        bx, by = box["at"]
        bw, bh = box["size"]
        if bx <= use.x < bx + bw and by <= use.y < by + bh:
            room = (bx + bw - use.x, by + bh - use.y)
            if best is None or room[0] * room[1] < best[0] * best[1]:
                best = room
    return best


def face_size(gauge, sizes, desc):
    """A gauge's pixel size: its width in millimetres, widened and deepened to hold every element
    and mouse box."""
    if desc.size:
        return desc.size
    width = gauge["width_mm"]
    height = 0
    for e in gauge["elements"][1:]:
        w, h = sizes.get((e["bitmap"], "extent"), (1, 1))
        x, y = e["position"]
        if e["kind"] in ("needle", "sprite"):
            w = h = 1  # only the position counts: a needle or a card may reach past the face
        width = max(width, x + w)
        height = max(height, y + h)
    for box in gauge.get("boxes", []):
        width = max(width, box["at"][0] + box["size"][0])
        height = max(height, box["at"][1] + box["size"][1])
    for e in gauge["elements"]:
        if e["kind"] == "needle":
            # A dial round its pivot: leave room for the scale on every side of the farthest point.
            for c in e.get("calibration", []):
                width = max(width, c["point"][0] + 4)
                height = max(height, c["point"][1] + 4)
    if height == 0:
        height = desc.num("height", 0) or max(8, round(width * desc.num("aspect", 1.0)))
    return int(width), int(height)


def sprite_turning_point(element):
    """The pixel of a sprite's bitmap it turns about: its texture centre, a point of the gauge, seen
    from the bitmap's top left corner at the element's position and in the bitmap's own pixels. A
    sprite whose centre lies above or left of its corner (a window piece turning about a point
    outside itself) turns about its texture centre taken as a point of the bitmap."""
    tx, ty = element["texture_centre"]
    px, py = element["position"]
    sx = element.get("texture_scale_x") or 1.0
    sy = element.get("texture_scale_y") or 1.0
    bx, by = round((tx - px) / sx), round((ty - py) / sy)
    if bx < 1 or by < 1:
        return (tx, ty)
    return (bx, by)
