# The catalogue's pieces as garments, in game space (metres, y up, facing +z, her right +x).
# A garment is a list of layers:
#   wrap(select, offset, mat)   the body's own skin where select(bone, p) holds (the bone that
#                               moves a face most, the face's centre), pushed out by offset
#                               metres (a number or a function of the point)
#   skirt(length, hem, mat)     a skirt hanging from the waist, never narrower than the body
#   solid(bone, shape, centre, size, mat, turn)  a rigid part riding one bone: an ellipsoid,
#                               dome, bowl, cylinder, cone or band by its radii, a box by its sides,
#                               a ring by its radii across and front to back with its tube between
# Materials: "main" is the piece's colour and pattern, "accent" its accent colour, and any other
# name is a game material with its own colour (gold, glow_red, mirror...).
TRUNK = ("Hips", "Spine", "Chest")
ARMS = ("UpperArmL", "UpperArmR", "LowerArmL", "LowerArmR")
LEGS = ("UpperLegL", "UpperLegR", "LowerLegL", "LowerLegR")
FEET = ("FootL", "FootR")


def wrap(select, offset, mat="main"):
    return ("wrap", select, offset, mat)


def skirt(length, hem, mat="main", ease=0.01):
    return ("skirt", length, hem, mat, ease)


def solid(bone, shape, centre, size, mat="main", turn=(0, 0, 0)):
    return ("solid", bone, shape, centre, size, mat, turn)


class Body:
    """Where a skeleton's joints stand, so a recipe can cut at the waist, elbow or knee."""

    def __init__(self, at):
        self.at = at
        self.waist = at["Spine"][1]
        self.neck = at["Neck"][1]
        self.shoulder = at["UpperArmR"][1]
        self.elbow = at["LowerArmR"][1]
        self.wrist = at["HandR"][1]
        self.hip = at["UpperLegR"][1]
        self.knee = at["LowerLegR"][1]
        self.ankle = at["FootR"][1]
        self.head = at["Head"][1]


# ---- cuts ---------------------------------------------------------------------------------

def trunk(low, high=9.0):
    """The torso between two heights, leaving the neck bare."""
    return lambda bone, p: bone in TRUNK and low < p[1] < high


def sleeves(to):
    """The arms from the shoulder down to a height."""
    return lambda bone, p: bone in ARMS and p[1] > to


def legs(to, top):
    """The hips and legs from the waist at `top` down to a height."""
    return lambda bone, p: bone in ("Hips",) + LEGS and to < p[1] < top


def feet(top):
    return lambda bone, p: (bone in FEET or bone in LEGS) and p[1] < top


def either(*cuts):
    return lambda bone, p: any(c(bone, p) for c in cuts)


def front(cut, half_width):
    """A strip down the front of another cut."""
    return lambda bone, p: cut(bone, p) and abs(p[0]) < half_width and p[2] > 0


# ---- the girls' pieces ------------------------------------------------------------------------

def girl_top(style, b, c, a):
    neck_low = b.neck + 0.01
    tee = [wrap(trunk(b.hip + 0.05, neck_low), 0.006), wrap(sleeves(b.shoulder - 0.12), 0.007)]
    shirt = [wrap(trunk(b.hip + 0.03, neck_low), 0.007), wrap(sleeves(b.wrist + 0.02), 0.008)]
    bodice = [wrap(trunk(b.waist - 0.02, b.shoulder + 0.01), 0.006)]
    puffs = [wrap(sleeves(b.shoulder - 0.07), 0.02)]
    hold = {
        "tee": tee + [wrap(trunk(b.neck - 0.02, neck_low), 0.009, "accent")],
        "blouse": shirt + [wrap(front(trunk(b.waist, b.neck - 0.03), 0.015), 0.011, "accent"),
                           wrap(trunk(b.neck - 0.025, neck_low), 0.014, "accent")],
        "crop": [wrap(trunk(b.waist + 0.08, neck_low), 0.006), wrap(trunk(b.waist + 0.08, b.waist + 0.11), 0.01, "accent")] + puffs,
        "sweater": [wrap(trunk(b.hip, neck_low), 0.012), wrap(sleeves(b.wrist + 0.02), 0.012),
                    wrap(lambda bone, p: bone == "Neck" and p[1] < b.neck + 0.08, 0.01, "accent")],
        "jacket": [wrap(trunk(b.hip, neck_low), 0.016), wrap(sleeves(b.wrist + 0.02), 0.014),
                   wrap(front(trunk(b.waist - 0.05, b.neck - 0.03), 0.035), 0.019, "accent")],
        "tank": [wrap(lambda bone, p: trunk(b.hip + 0.05, b.shoulder + 0.01)(bone, p) and abs(p[0]) < 0.12, 0.006),
                 wrap(lambda bone, p: bone == "Chest" and p[1] > b.shoulder - 0.01 and 0.06 < abs(p[0]) < 0.1, 0.008, "accent")],
        "sundress": bodice + [skirt(0.55, 0.35), wrap(trunk(b.waist - 0.02, b.waist + 0.02), 0.01, "accent")],
        "minidress": bodice + puffs + [skirt(0.33, 0.3), solid("Spine", "ellipsoid", (0, b.waist, 0.085), (0.05, 0.03, 0.02), "accent")],
        "jumpsuit": shirt + [wrap(legs(b.ankle + 0.04, b.waist + 0.05), 0.007),
                             wrap(trunk(b.waist - 0.04, b.waist), 0.011, "accent")],
        "gown": bodice + [skirt(b.waist - 0.015, 0.52), wrap(trunk(b.waist - 0.02, b.waist + 0.02), 0.01, "gold"),
                          wrap(sleeves(b.shoulder - 0.06), 0.018, "gold")],
        # The bib and braces over a shirt in the accent colour, the legs rolled at the cuff.
        "overalls": [wrap(trunk(b.hip + 0.05, neck_low), 0.006, "accent"), wrap(sleeves(b.shoulder - 0.12), 0.007, "accent"),
                     wrap(legs(b.ankle + 0.08, b.waist + 0.05), 0.008),
                     wrap(front(trunk(b.waist, b.shoulder - 0.04), 0.08), 0.01),
                     wrap(lambda bone, p: bone == "Chest" and p[1] > b.shoulder - 0.04 and 0.05 < abs(p[0]) < 0.085, 0.01)],
    }
    return hold[style]


def girl_pants(style, pattern, b, c, a):
    band = wrap(trunk(b.waist - 0.03, b.waist + 0.01), 0.012, "accent")
    hold = {
        "shorts": [wrap(legs(b.hip - 0.16, b.waist + 0.01), 0.006)],
        "jeans": [wrap(legs(b.ankle + 0.04, b.waist + 0.01), 0.007),
                  wrap(lambda bone, p: bone in LEGS and abs(p[1] - b.knee + 0.03) < 0.025 and p[2] > 0.01, 0.009, "accent")],
        "leggings": [wrap(legs(b.ankle + 0.02, b.waist + 0.01), 0.007)],
        # Wide legs flare from the knee down.
        "wide": [wrap(legs(b.ankle + 0.02, b.waist + 0.01), lambda p: 0.008 + max(0.0, b.knee - p[1]) * 0.09)],
        # Straight and to the knee, or suede strips falling from the hips.
        "skirt": [skirt(0.42, 0.16) if pattern == "plain" else skirt(0.44, 0.3), band],
        "pleated": [skirt(0.36, 0.31), band],
        "miniskirt": [skirt(0.26, 0.29), wrap(trunk(b.waist - 0.03, b.waist + 0.01), 0.012, "gold")],
    }
    return hold[style]


def girl_shoes(style, b, c, a):
    ankle = b.ankle
    sides = (("L", -1), ("R", 1))

    def each(make):
        return [make(side, sign) for side, sign in sides]

    foot_x = b.at["FootR"][0]
    hold = {
        "sneakers": [wrap(feet(ankle + 0.04), 0.007),
                     *each(lambda s, g: solid("Foot" + s, "box", (g * foot_x, 0.008, 0.055), (0.106, 0.02, 0.25), "accent"))],
        "heels": [wrap(feet(ankle + 0.01), 0.005),
                  *each(lambda s, g: solid("Foot" + s, "cylinder", (g * foot_x, 0.02, -0.035), (0.025, 0.05, 0.025)))],
        "boots": [wrap(feet(b.knee - 0.1), 0.008), wrap(feet(b.knee - 0.08), 0.012, "accent")],
        "sandals": [*each(lambda s, g: solid("Foot" + s, "box", (g * foot_x, 0.006, 0.055), (0.1, 0.014, 0.24))),
                    wrap(lambda bone, p: bone in FEET and 0.06 < p[2] < 0.1, 0.005, "accent")],
        "flats": [wrap(lambda bone, p: bone in FEET and p[1] < 0.05, 0.005),
                  *each(lambda s, g: solid("Foot" + s, "ellipsoid", (g * foot_x, 0.055, 0.12), (0.022, 0.013, 0.01), "accent"))],
        "skates": [wrap(feet(ankle + 0.07), 0.01),
                   *each(lambda s, g: solid("Foot" + s, "cylinder", (g * foot_x, -0.015, 0.05), (0.022, 0.12, 0.022), "glow_cyan",
                                            (0, 0, 90)))],
    }
    return hold[style]


# Where each hat over the crown meets the head, above its centre: the hair above it is left out
# under the hat, so no lock, fringe or tail pokes through it from any side.
HAT_RIMS = {"sunhat": 0.02, "beanie": 0.01, "cowboy": 0.03, "cap": 0.01}


def girl_hat(style, b, c, a, head):
    """Hats ride the head, over the hair (whose shell is about 0.17 across, 0.18 high)."""
    cx, cy, cz = head

    def at(x, y, z):
        return (cx + x, cy + y, cz + z)

    top = 0.16
    hold = {
        "sunhat": [solid("Head", "cylinder", at(0, top - 0.02, -0.012), (0.3, 0.012, 0.3), turn=(-8, 0, 0)),
                   solid("Head", "dome", at(0, 0.02, -0.012), (0.19, 0.19, 0.185)),
                   solid("Head", "cylinder", at(0, top - 0.005, -0.012), (0.193, 0.025, 0.188), "accent")],
        "beanie": [solid("Head", "dome", at(0, 0.01, -0.012), (0.19, 0.21, 0.185)),
                   solid("Head", "cylinder", at(0, 0.04, -0.012), (0.195, 0.04, 0.19)),
                   solid("Head", "ellipsoid", at(0, 0.235, -0.02), (0.045, 0.045, 0.045), "accent")],
        "bow": [solid("Head", "ellipsoid", at(0.09, top + 0.005, 0.02), (0.025, 0.025, 0.025)),
                solid("Head", "ellipsoid", at(0.155, top + 0.035, 0.02), (0.055, 0.04, 0.025), turn=(0, 0, 25)),
                solid("Head", "ellipsoid", at(0.025, top + 0.035, 0.02), (0.055, 0.04, 0.025), turn=(0, 0, -25))],
        "cowboy": [solid("Head", "cylinder", at(0, top - 0.03, -0.012), (0.31, 0.012, 0.26), turn=(-6, 0, 0)),
                   solid("Head", "dome", at(0, 0.03, -0.02), (0.185, 0.2, 0.185)),
                   solid("Head", "cylinder", at(0, top - 0.01, -0.02), (0.175, 0.025, 0.172), "accent")],
        "crown": [solid("Head", "cylinder", at(0, top + 0.02, 0), (0.1, 0.05, 0.1), "gold"),
                  solid("Head", "cone", at(0, top + 0.08, 0.08), (0.025, 0.08, 0.025), "gold"),
                  solid("Head", "cone", at(-0.075, top + 0.08, 0.04), (0.025, 0.08, 0.025), "gold"),
                  solid("Head", "cone", at(0.075, top + 0.08, 0.04), (0.025, 0.08, 0.025), "gold"),
                  solid("Head", "ellipsoid", at(0, top + 0.02, 0.1), (0.02, 0.02, 0.013), "glow_red")],
        "cap": [solid("Head", "dome", at(0, 0.01, -0.012), (0.188, 0.2, 0.183)),
                solid("Head", "ellipsoid", at(0, 0.075, 0.19), (0.11, 0.009, 0.08), turn=(-8, 0, 0)),
                solid("Head", "ellipsoid", at(0, 0.215, -0.012), (0.018, 0.013, 0.018), "accent")],
        "beret": [solid("Head", "ellipsoid", at(0.03, top + 0.005, -0.02), (0.185, 0.05, 0.175), turn=(0, 0, -10)),
                  solid("Head", "cylinder", at(0.03, top + 0.06, -0.02), (0.01, 0.03, 0.01), "accent")],
        "tiara": [solid("Head", "band", at(0, top - 0.04, 0.01), (0.175, 0.03, 0.17), turn=(-25, 0, 0)),
                  solid("Head", "ellipsoid", at(0, top + 0.01, 0.14), (0.035, 0.035, 0.01), "glow_pink"),
                  solid("Head", "ellipsoid", at(0.07, top - 0.02, 0.12), (0.015, 0.015, 0.01), "glow_cyan"),
                  solid("Head", "ellipsoid", at(-0.07, top - 0.02, 0.12), (0.015, 0.015, 0.01), "glow_cyan")],
    }
    return hold[style]


def handheld(style, c, a, wrist):
    """Items built upright in the right hand's frame around the wrist (x out to her right, y up,
    z forward), as every holding pose lines the hand up with the chest."""
    wx, wy, wz = wrist

    def at(x, y, z):
        return (wx + x, wy + y, wz + z)

    def held(shape, centre, size, mat="main", turn=(0, 0, 0)):
        return solid("HandR", shape, at(*centre), size, mat, turn)

    hold = {
        "mug": [held("cylinder", (-0.06, -0.05, 0.05), (0.05, 0.12, 0.05)), held("cylinder", (-0.06, 0.012, 0.05), (0.043, 0.006, 0.043), "accent"),
                held("ring", (-0.005, -0.05, 0.05), (0.03, 0.008, 0.035), turn=(90, 0, 0))],
        "teacup": [held("cylinder", (-0.02, -0.06, 0.07), (0.075, 0.012, 0.075)), held("bowl", (-0.02, -0.02, 0.07), (0.05, 0.045, 0.05)),
                   held("cylinder", (-0.02, -0.018, 0.07), (0.043, 0.004, 0.043), "accent")],
        "guitar": [held("ellipsoid", (0.0, -0.04, -0.07), (0.18, 0.15, 0.04), turn=(0, 0, 155)),
                   held("ellipsoid", (-0.1, 0.0, -0.07), (0.13, 0.12, 0.04), turn=(0, 0, 155)),
                   held("box", (-0.25, 0.07, -0.07), (0.5, 0.045, 0.035), "accent", (0, 0, 155)),
                   held("box", (-0.37, 0.13, -0.07), (0.1, 0.06, 0.035), turn=(0, 0, 155))],
        "clutch": [held("box", (-0.03, -0.07, 0.04), (0.2, 0.11, 0.05)), held("ellipsoid", (-0.03, -0.03, 0.067), (0.015, 0.015, 0.01), "gold")],
        "lasso": [held("ring", (0, 0.02, 0.2), (0.22, 0.012, 0.22)), held("cylinder", (0, 0.0, 0.1), (0.01, 0.2, 0.01), "accent", (90, 0, 0))],
        "discoball": [held("ellipsoid", (0, 0.07, 0.02), (0.1, 0.1, 0.1), "mirror"), held("ring", (0, 0.07, 0.02), (0.12, 0.01, 0.12), "glow_purple")],
        "scepter": [held("cylinder", (0, -0.06, 0), (0.015, 0.6, 0.015), "gold"), held("ellipsoid", (0, 0.28, 0), (0.045, 0.045, 0.045), "glow_purple"),
                    held("cone", (0, 0.35, 0), (0.03, 0.06, 0.03), "gold"), held("ellipsoid", (0, -0.36, 0), (0.025, 0.025, 0.025), "gold")],
        # Up and back over the shoulder.
        "racket": [held("cylinder", (0, -0.02, -0.02), (0.017, 0.2, 0.017), "accent", (-40, 0, 0)),
                   held("ring", (0, 0.18, -0.2), (0.13, 0.012, 0.16), turn=(50, 0, 0)),
                   held("box", (0, 0.18, -0.2), (0.2, 0.004, 0.26), "accent", (50, 0, 0))],
        "briefcase": [held("box", (0.0, -0.22, 0.0), (0.09, 0.26, 0.36)), held("ring", (0.0, -0.075, 0.0), (0.03, 0.01, 0.045), turn=(0, 0, 90)),
                      held("box", (0.047, -0.13, 0.0), (0.01, 0.03, 0.2), "gold")],
    }
    return hold[style]


# ---- his outfits -------------------------------------------------------------------------------------

WHITE = (1.0, 1.0, 1.0)
LEATHER = (0.35, 0.22, 0.14)


def boy_outfit(style, b, c, a):
    """Jacket, trousers and shoes, each its own mesh: (part name, layers, colour of its main)."""
    neck_low = b.neck + 0.03  # over his shoulders' tops
    long_arms = style not in ("casual", "beach")
    # The hem takes the hips' sides too, which the thighs' bones move most: cut from the trunk
    # alone it would end in teeth with the trousers showing between.
    def body_to_hem(bone, p):
        return (bone in TRUNK or bone in LEGS[:2]) and b.hip + 0.02 < p[1] < neck_low
    coat = [wrap(body_to_hem, 0.016), wrap(sleeves(b.wrist + 0.02 if long_arms else b.shoulder - 0.13), 0.015)]
    strip = wrap(front(trunk(b.waist, b.neck - 0.02), 0.04), 0.019, "accent")
    extras = {
        # A ringer tee: its collar hugs the neck alone (a cut by height alone would take the
        # shoulders' tops too, in patches where the chest bone moves them most) and its sleeves
        # end in cuffs.
        "casual": [wrap(lambda bone, p: bone in TRUNK + ("Neck",) and b.neck - 0.02 < p[1] < neck_low and abs(p[0]) < 0.075,
                        0.02, "accent"),
                   wrap(lambda bone, p: bone in ARMS and b.shoulder - 0.13 < p[1] < b.shoulder - 0.1, 0.018, "accent")],
        "suit": [strip, solid("Chest", "box", (0, b.neck - 0.13, 0.13), (0.035, 0.2, 0.012), "tie")],
        "sporty": [wrap(front(trunk(b.waist, b.neck - 0.02), 0.022), 0.019, "accent")],
        "prince": [wrap(lambda bone, p: bone in TRUNK and abs(p[0] - (p[1] - b.waist - 0.15) * 0.7) < 0.03 and p[2] > 0, 0.02, "gold"),
                   wrap(lambda bone, p: bone in ARMS and p[1] > b.shoulder - 0.03, 0.02, "gold")],
        "beach": [wrap(front(trunk(b.waist, b.neck - 0.02), 0.04), 0.019, "white")],
        "winter": [wrap(lambda bone, p: (bone == "Neck" or bone == "Chest") and b.neck - 0.05 < p[1] < b.neck + 0.1, 0.03, "accent")],
        "rocker": [strip],
    }
    trousers_colour = {"casual": a, "suit": c, "sporty": c, "prince": WHITE, "beach": a, "winter": (0.22, 0.2, 0.22), "rocker": c}
    shoes_colour = {"casual": WHITE, "suit": (0.1, 0.07, 0.05), "sporty": WHITE, "prince": (0.1, 0.1, 0.12),
                    "beach": a, "winter": LEATHER, "rocker": (0.08, 0.08, 0.08)}
    trousers = [wrap(legs(b.knee + 0.08 if style == "beach" else b.ankle + 0.04, b.waist), 0.008,
                     "main" if style == "sporty" else "trousers")]
    if style == "beach":
        shoes = [solid("Foot" + s, "box", (g * b.at["FootR"][0], 0.006, 0.06), (0.11, 0.014, 0.26), "shoes") for s, g in (("L", -1), ("R", 1))]
    elif style == "winter":
        shoes = [wrap(feet(b.ankle + 0.18), 0.01, "shoes")]
    else:
        shoes = [wrap(feet(b.ankle + 0.04), 0.008, "shoes")]
        if style in ("casual", "sporty"):
            shoes += [solid("Foot" + s, "box", (g * b.at["FootR"][0], 0.008, 0.06), (0.126, 0.02, 0.28), "accent" if style == "sporty" else "main")
                      for s, g in (("L", -1), ("R", 1))]
    colours = {"trousers": trousers_colour[style], "shoes": shoes_colour[style], "white": WHITE, "tie": (0.75, 0.1, 0.15),
               "patterns": {"trousers": "cloth_floral"} if style == "beach" else {}}
    return [("jacket", coat + extras[style]), ("trousers", trousers), ("shoes", shoes)], colours
