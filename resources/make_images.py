#!/usr/bin/python3
"""Regenerates the editor's two images, wood.png and logo.png, beside this script.

Run with Debian's Python and python3-pil:  /usr/bin/python3 resources/make_images.py
The output is deterministic (fixed seeds), so running it again gives the same files.
The build embeds the committed PNGs; this script only remakes them.
"""

import math
import os
import random

from PIL import Image, ImageDraw, ImageFilter, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))

WOOD_SIZE = (1000, 563)
LOGO_SIZE = (742, 115)
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"


def smooth_noise(rng, cells, size):
    """Band-limited noise in -1..1: a small random grid scaled up bicubically."""
    grid = Image.new("L", cells)
    grid.putdata([rng.randint(0, 255) for _ in range(cells[0] * cells[1])])
    big = grid.resize(size, Image.BICUBIC)
    return [(v - 127.5) / 127.5 for v in big.getdata()]


def plank(rng, width, height):
    """One board cut along the trunk: growth rings bent by slow warping and by knots."""
    warp = smooth_noise(rng, (6, 4), (width, height))
    ripple = smooth_noise(rng, (24, 8), (width, height))
    fibres = smooth_noise(rng, (90, 300), (width, height))
    pores = smooth_noise(rng, (500, 280), (width, height))
    tone = smooth_noise(rng, (5, 3), (width, height))


    spacing = rng.uniform(13.0, 17.0)
    phase = rng.uniform(0.0, 100.0)
    base = rng.uniform(176.0, 192.0)
    # The pith lies far above or below the board, so the rings arc gently across it.
    pith_y = rng.choice([-1.0, 1.0]) * rng.uniform(900.0, 1500.0) + height / 2
    pith_x = rng.uniform(0.2, 0.8) * width
    # Uneven years: a slowly varying, still increasing map from distance to ring count.
    wobble = [(rng.uniform(4.0, 7.0), rng.uniform(0.05, 0.09), rng.uniform(0, 6.3)),
              (rng.uniform(2.0, 4.0), rng.uniform(0.13, 0.19), rng.uniform(0, 6.3))]

    def distance(x, y):
        i = y * width + x
        dx = x - pith_x
        return math.sqrt(dx * dx * 0.0009 + (y - pith_y) ** 2) + warp[i] * 20.0 + ripple[i] * 1.5

    knots = []
    for _ in range(rng.randint(1, 2)):
        kx = rng.randint(width // 8, width * 7 // 8)
        ky = rng.randint(height * 3 // 10, height * 7 // 10)
        knots.append((kx, ky, rng.uniform(7.0, 11.0), rng.uniform(0.4, 0.55), distance(kx, ky)))

    pixels = []
    for y in range(height):
        row = y * width
        for x in range(width):
            i = row + x
            t = distance(x, y)
            for amplitude, frequency, offset in wobble:
                t += amplitude * math.sin(t * frequency + offset)
            core = 0.0
            for kx, ky, radius, squash, centre_t in knots:
                ex = (x - kx) * squash
                ey = y - ky
                r2 = (ex * ex + ey * ey) / (radius * radius)
                if r2 < 60.0:
                    # Around a knot the rings close into ellipses about its core and
                    # blend back into the board's grain further out.
                    r = math.sqrt(r2)
                    weight = math.exp(-r2 * 0.09)
                    t = t * (1.0 - weight) + (centre_t + r * radius * 1.3) * weight
                    core = max(core, 1.0 / (1.0 + math.exp((r - 1.0) * 9.0)) * 0.7 + math.exp(-r2 * 4.0) * 0.3)
            ring = ((t + phase) / spacing) % 1.0
            # Light earlywood darkening into latewood, which ends in a crisp edge.
            late = ring ** 4.0
            v = base + tone[i] * 14.0 - late * 70.0 - ring * 10.0
            v += fibres[i] * 9.0 + pores[i] * 6.0
            v -= core * 75.0
            pixels.append(v)
    return pixels


def make_wood(path):
    rng = random.Random(20261214)
    width, height = WOOD_SIZE
    bounds = [0, 181, 372, height]
    image = Image.new("L", WOOD_SIZE)
    data = []
    for top, bottom in zip(bounds, bounds[1:]):
        data.extend(plank(rng, width, bottom - top))
    image.putdata([max(0, min(255, int(round(v)))) for v in data])

    # Thin shadowed joints between the boards.
    draw = ImageDraw.Draw(image)
    for joint in bounds[1:-1]:
        draw.line([(0, joint - 1), (width, joint - 1)], fill=58)
        draw.line([(0, joint), (width, joint)], fill=34)
        draw.line([(0, joint + 1), (width, joint + 1)], fill=96)

    image = image.filter(ImageFilter.GaussianBlur(0.8))
    image.save(path, optimize=True)


def make_logo(path):
    """The product name beside a small emblem, drawn four times larger and scaled down."""
    width, height = LOGO_SIZE
    scale = 4
    ink = (242, 236, 226, 255)
    accent = (236, 170, 84, 255)
    big = Image.new("RGBA", (width * scale, height * scale), (0, 0, 0, 0))
    draw = ImageDraw.Draw(big)

    font = ImageFont.truetype(FONT, 88 * scale)
    text = "Quorvane"
    tracking = 4 * scale
    advances = [font.getlength(letter) + tracking for letter in text]
    text_width = sum(advances) - tracking
    emblem_radius = 46 * scale
    gap = 26 * scale
    left = (width * scale - (2 * emblem_radius + gap + text_width)) // 2

    # Emblem: a ring holding a soft-clipping curve, the effect's own transfer shape.
    cx, cy, r = left + emblem_radius, height * scale // 2, emblem_radius - 3 * scale
    draw.ellipse([cx - r, cy - r, cx + r, cy + r], outline=ink, width=6 * scale)
    draw.line([(cx - r * 0.7, cy), (cx + r * 0.7, cy)], fill=(242, 236, 226, 90), width=2 * scale)
    pen = 4 * scale
    for k in range(-240, 241):
        u = k / 240.0
        px = cx + u * r * 0.7
        py = cy - math.tanh(u * 3.0) * r * 0.52
        draw.ellipse([px - pen, py - pen, px + pen, py + pen], fill=accent)

    # The name, centred on the emblem's middle line by its capital height.
    bbox = font.getbbox("Q")
    top = cy - (bbox[1] + bbox[3]) // 2
    x = left + 2 * emblem_radius + gap
    for letter, advance in zip(text, advances):
        draw.text((x, top), letter, font=font, fill=ink)
        x += advance

    logo = big.resize(LOGO_SIZE, Image.LANCZOS)
    logo.save(path, optimize=True)


if __name__ == "__main__":
    make_wood(os.path.join(HERE, "wood.png"))
    make_logo(os.path.join(HERE, "logo.png"))
