#!/usr/bin/python3
"""Draw every bitmap the gauges name, at the size their elements need.

Usage: tools/make_bitmaps/make_bitmaps.py [--listing FILE | --panelsim PATH] [--only ID,...] OUTDIR

The element listing comes from `panelsim elements --json` (run here when no --listing is given);
what each bitmap shows comes from bitmaps.txt beside this script. Writes OUTDIR/<id>.png for
every id the chains name, 8-bit RGB (opaque pictures) or RGBA (pictures with see-through parts),
and prints a line per role and the total size.
"""

import argparse
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import descriptions  # noqa: E402
import geometry  # noqa: E402
import pictures  # noqa: E402
from pictures import DRAWERS  # noqa: E402

FULL_SIZE_ROLES = ("face", "dial", "overlay", "legend")

# Sizes of an icon whose description gives none, by role: the room its mouse box leaves, else
# the room up to its neighbour, within these bounds (width, height): least, most, default.
ICON_SIZES = {
    "lamp": ((8, 8), (30, 30), (22, 22)),
    "switch": ((10, 14), (26, 40), (16, 30)),
    "rotary": ((14, 14), (36, 36), (26, 26)),
    "lever": ((12, 20), (70, 120), (30, 60)),
    "guard": ((16, 16), (60, 80), (40, 50)),
    "button": ((10, 10), (30, 30), (22, 22)),
    "flag": ((8, 6), (40, 20), (20, 10)),
    "label": ((10, 6), (120, 30), (40, 12)),
    "bar": ((2, 2), (120, 20), (20, 4)),
    "blank": ((4, 4), (60, 60), (16, 16)),
    "highlight": ((10, 10), (300, 300), (60, 40)),
    "toggle": ((10, 10), (300, 300), (70, 70)),
    "ball": ((4, 4), (16, 16), (10, 10)),
}


class Context:
    """What the drawers may ask about other bitmaps: their role, their size, their gauge."""

    def __init__(self, listing, bitmaps, descs, sizes):
        self.listing = listing
        self.bitmaps = bitmaps
        self.descs = descs
        self.sizes = sizes

    def desc(self, bid):
        return self.descs.get(bid) or descriptions.Desc(bid, default_role(self.bitmaps[bid]))

    def role_of(self, bid):
        return self.desc(bid).role if bid in self.bitmaps else None

    def size_of(self, bid):
        return self.sizes.get(bid, (1, 1))

    def gauge_of(self, bitmap):
        """The gauge whose root (or, for a night face, whose chain) the picture belongs to."""
        for u in bitmap.uses:
            if u.element["path"] == "0":
                return u.gauge
        return bitmap.uses[0].gauge


def default_role(bitmap):
    kinds = bitmap.kinds
    if bitmap.is_root:
        return "face"
    if "needle" in kinds:
        return "needle"
    if "moving_image" in kinds:
        return "drum"
    if "sprite" in kinds:
        return "card"
    if "slider" in kinds:
        return "ball"
    return "lamp" if bitmap.bright else "switch"


def clamp(v, lo, hi):
    return max(lo, min(hi, v))


def icon_size(bitmap, desc):
    least, most, default = ICON_SIZES.get(desc.role, ICON_SIZES["switch"])
    w = h = None
    for u in bitmap.uses:
        room = geometry.box_room(u)
        if room:
            w = room[0] if w is None else min(w, room[0])
            h = room[1] if h is None else min(h, room[1])
    if w is None:
        gx = [g for g in (geometry.neighbour_gap(u, 0) for u in bitmap.uses) if g]
        gy = [g for g in (geometry.neighbour_gap(u, 1) for u in bitmap.uses) if g]
        w = min(gx) - 2 if gx else default[0]
        h = min(gy) - 2 if gy else default[1]
    if desc.role in ("lamp", "button", "rotary"):
        w = h = min(w, h)
    return clamp(w, least[0], most[0]), clamp(h, least[1], most[1])


def drum_size(bitmap, desc):
    cells, axis = geometry.drum_cells(bitmap.uses[0].element)
    if desc.get("cell"):
        cw, ch = (int(v) for v in desc.get("cell").lower().split("x"))
    else:
        gaps = [g for g in (geometry.neighbour_gap(u, 0) for u in bitmap.uses) if g]
        cw = clamp((min(gaps) - 1) if gaps else 12, 8, 18)
        ch = round(cw * 1.4)
    return ((cw, ch * cells) if axis == "y" else (cw * cells, ch)), cells, axis


def decide_sizes(listing, bitmaps, descs):
    """Sizes of the elements first, then of each gauge's face, then of the pictures that cover
    the whole gauge (night faces and overlays)."""
    ctx = Context(listing, bitmaps, descs, {})
    sizes, extents, drums, full = {}, {}, {}, []
    for bid, bitmap in bitmaps.items():
        desc = ctx.desc(bid)
        if bitmap.is_root:
            lone = [u.gauge for u in bitmap.uses if len(u.gauge["elements"]) == 1]
            if lone and len(lone) < len(bitmap.uses):
                # The whole of a small gauge (a lamp) that other gauges place too: as wide as
                # that gauge, square.
                side = min(g["width_mm"] for g in lone)
                sizes[bid] = desc.size or (side, side)
            continue
        if desc.role == "mover":
            w, h = (int(v) for v in desc.get("window").lower().split("x"))
            tx, ty = pictures.mover_travel(bitmap.uses[0].element)
            sizes[bid] = (w + tx, h + ty)
            extents[bid] = (w, h)
            continue
        if "needle" in bitmap.kinds:
            sizes[bid] = desc.size or geometry.needle_size(bitmap, desc)
        elif "moving_image" in bitmap.kinds and desc.role == "drum":
            size, cells, axis = drum_size(bitmap, desc)
            sizes[bid] = desc.size or size
            drums[bid] = (cells, axis) if not desc.size else (cells, axis)
            # the element's window on the face is one cell (or what its description says)
            window = desc.get("window")
            if window:
                extents[bid] = tuple(int(v) for v in window.lower().split("x"))
            else:
                w, h = sizes[bid]
                extents[bid] = (w, h // cells) if axis == "y" else (w // cells, h)
        elif "sprite" in bitmap.kinds:
            centre = desc.point("centre")
            tc = centre or geometry.sprite_turning_point(bitmap.uses[0].element)
            sizes[bid] = desc.size or (2 * tc[0] + 1, 2 * tc[1] + 1)
        elif desc.role in FULL_SIZE_ROLES and all(u.element["position"] == [0, 0] for u in bitmap.uses):
            full.append(bid)
        else:
            sizes[bid] = desc.size or icon_size(bitmap, desc)
    for bid, size in sizes.items():
        extents.setdefault(bid, size)
    for gauge in listing:
        root = gauge["elements"][0]["bitmap"]
        if root in extents:
            continue  # sized as an element of other gauges
        desc = ctx.desc(root)
        size = geometry.face_size(gauge, {(b, "extent"): e for b, e in extents.items()}, desc)
        old = sizes.get(root)
        sizes[root] = size if old is None else (max(old[0], size[0]), max(old[1], size[1]))
    for bid in full:
        w = h = 1
        for u in bitmaps[bid].uses:
            gw, gh = sizes[u.gauge["elements"][0]["bitmap"]]
            w, h = max(w, gw), max(h, gh)
        sizes[bid] = ctx.desc(bid).size or (w, h)
    return sizes, drums


def save(img, path, transparent, colours):
    """8-bit RGB, or RGBA for a picture with see-through parts, with its colours reduced to a
    few dozen so that the file stays small."""
    if transparent:
        img = img.quantize(colors=colours, method=2).convert("RGBA")
        # Pure black is see-through under the panel's rule: keep the opaque darks just above it.
        px = img.load()
        for y in range(img.height):
            for x in range(img.width):
                r, g, b, a = px[x, y]
                if a < 96:
                    px[x, y] = (0, 0, 0, 0)
                elif a < 255 or (r, g, b) == (0, 0, 0):
                    px[x, y] = (max(r, 1), max(g, 1), max(b, 1), 255)
    else:
        img = img.convert("RGB").quantize(colors=colours, method=0).convert("RGB")
    img.save(path, optimize=True)


def load_listing(args):
    if args.listing:
        with open(args.listing) as f:
            return json.load(f)
    out = subprocess.run([args.panelsim, "elements", "--json"], check=True, capture_output=True, text=True).stdout
    return json.loads(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("outdir")
    parser.add_argument("--listing", help="the output of `panelsim elements --json`")
    parser.add_argument("--panelsim", default=os.path.join(HERE, "..", "..", "build", "panelsim"))
    parser.add_argument("--data", default=os.path.join(HERE, "bitmaps.txt"))
    parser.add_argument("--only", help="comma-separated ids to draw (the sizes still follow from all)")
    args = parser.parse_args()

    listing = load_listing(args)
    with open(args.data) as f:
        descs = descriptions.parse(f.read(), args.data)
    bitmaps = geometry.collect(listing)
    unknown = sorted(set(descs) - set(bitmaps))
    if unknown:
        print(f"make_bitmaps: described but named by no chain: {' '.join(map(str, unknown))}", file=sys.stderr)
    sizes, drums = decide_sizes(listing, bitmaps, descs)
    ctx = Context(listing, bitmaps, descs, sizes)
    only = {int(v) for v in args.only.split(",")} if args.only else None

    os.makedirs(args.outdir, exist_ok=True)
    total, count, roles = 0, 0, {}
    for bid in sorted(bitmaps):
        if only and bid not in only:
            continue
        bitmap, desc = bitmaps[bid], ctx.desc(bid)
        drawer = DRAWERS.get(desc.role)
        if drawer is None:
            raise SystemExit(f"{args.data}:{desc.line}: bitmap {bid}: unknown role '{desc.role}'")
        if desc.role == "drum":
            cells, axis = drums.get(bid, (1, "y"))
            img = drawer(ctx, bitmap, desc, sizes[bid], cells=cells, axis=axis)
        else:
            img = drawer(ctx, bitmap, desc, sizes[bid])
        path = os.path.join(args.outdir, f"{bid}.png")
        save(img, path, bitmap.transparent, int(desc.num("colours", 48)))
        total += os.path.getsize(path)
        count += 1
        if desc.role == "mover":
            # the window it is seen through: the bitmap after it, which no chain names
            if bid + 1 in bitmaps:
                raise SystemExit(f"{args.data}:{desc.line}: bitmap {bid}: its mask {bid + 1} is named by a chain")
            mask = os.path.join(args.outdir, f"{bid + 1}.png")
            save(pictures.mover_mask(desc), mask, False, 2)
            total += os.path.getsize(mask)
            count += 1
        roles[desc.role] = roles.get(desc.role, 0) + 1
    for role in sorted(roles):
        print(f"{role:10} {roles[role]}")
    print(f"{count} bitmaps, {total} bytes")


if __name__ == "__main__":
    main()
