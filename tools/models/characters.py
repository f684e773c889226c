# The characters' measures, looks and expressions, all in game space (metres, y up, facing +z,
# her right toward +x). The skeletons are the stage's: the model test holds them to it.
EXPRESSIONS = ["neutral", "smile", "surprise", "joy", "blink"]

GIRL_SKELETON = dict(hips=0.93, spine=0.09, chest=0.14, neck=0.17, head=0.06, shoulderX=0.155, shoulderY=0.13,
                     upperArm=0.25, lowerArm=0.23, hipX=0.085, hipY=-0.03, upperLeg=0.43, lowerLeg=0.4)
BOY_SKELETON = dict(hips=1.0, spine=0.1, chest=0.16, neck=0.2, head=0.07, shoulderX=0.2, shoulderY=0.15,
                    upperArm=0.28, lowerArm=0.26, hipX=0.1, hipY=-0.03, upperLeg=0.47, lowerLeg=0.43)

# Radii of the body's skin-modifier points: one number is round, a pair is (across, front to back).
GIRL_BODY = dict(pelvis=(0.132, 0.105), waist=(0.086, 0.07), chest=(0.113, 0.085), shoulders=(0.1, 0.068), neck=0.036,
                 shoulder=0.046, upperArm=0.04, elbow=0.031, forearm=0.033, wrist=0.022, palm=(0.013, 0.028),
                 fingers=(0.011, 0.025), tips=(0.009, 0.018), thumb=0.011, thumbTip=0.008,
                 hip=0.08, thigh=0.074, knee=0.049, calf=0.051, ankle=0.029, heel=0.031, toes=0.028)
BOY_BODY = dict(pelvis=(0.12, 0.095), waist=(0.112, 0.082), chest=(0.15, 0.1), shoulders=(0.165, 0.085), neck=0.05,
                shoulder=0.062, upperArm=0.05, elbow=0.04, forearm=0.043, wrist=0.03, palm=(0.017, 0.036),
                fingers=(0.014, 0.033), tips=(0.012, 0.024), thumb=0.014, thumbTip=0.011,
                hip=0.085, thigh=0.078, knee=0.055, calf=0.056, ankle=0.035, heel=0.037, toes=0.034)


def girl_face(iris, lash_flick, mole, brow_tilt):
    return dict(eyeX=0.058, eyeY=-0.022, eyeZ=0.128, white=(0.034, 0.042, 0.014), iris=(0.026, 0.034, 0.008),
                pupil=(0.012, 0.017, 0.005), shine=(0.009, 0.01, 0.004), shine2=(0.005, 0.005, 0.003),
                irisColour=iris, lash=(0.04, 0.0095, 0.01), lashTilt=-8, lashColour=(0.12, 0.06, 0.08),
                flick=(0.016, 0.0045, 0.006) if lash_flick else None, brow=(0.03, 0.0075, 0.008), browY=0.062,
                browTilt=brow_tilt, browColour=None, blush=(0.028, 0.013, 0.008), noseY=-0.055,
                mouth=(0.027, 0.014, 0.007), mouthY=-0.084, mouthZ=0.126, lipColour=None, mole=mole)


def ellipsoid(name, centre, radii, **options):
    return ("ellipsoid", name, centre, radii, options)


def tube(name, points, radii):
    return ("tube", name, points, radii, {})


def cap(at, size, hairline, top=0.018, tall=1.1):
    """The hair's shell over the crown, open for the face along a rounded hairline, and hair
    filling the back of the head under it, so the opening shows hair rather than the shell's
    inside and no side of the head shows scalp."""
    rx, ry, rz = size
    return [
        ellipsoid("cap", at(0, top, -0.012), (rx * 1.1, ry * tall, rz * 1.1), keep=hairline, segments=40, rings=20, thickness=0.014),
        ellipsoid("under", at(0, 0.01, -0.012), tuple(r * 1.05 for r in size), keep=hairline, segments=32, rings=16),
    ]


def hairline(temple, forehead, side_low, back_low, face_low=-0.35):
    """Keeps the hair shell's vertices off the face (unit-sphere coordinates): an opening with
    rounded corners, `temple` wide and up to `forehead`, in front; down to `side_low` over the
    temples and ears, sloping to `back_low` at the nape."""
    def keep(p):
        x, y, z = p
        if z > 0.0:
            u = abs(x) / temple
            v = max(0.0, y - face_low) / (forehead - face_low)
            if u ** 3 + v ** 3 < 1.0:
                return False
        low = side_low + (back_low - side_low) * min(1.0, max(0.0, -z))
        return y > low
    return keep


def bangs(at, count, width, part_x, sweep, length):
    """A fringe of tapered strands from the parting down over the forehead; sweep leans them
    toward her left (negative) or right."""
    strands = []
    for i in range(count):
        t = (i / (count - 1)) * 2 - 1  # -1 at her left, 1 at her right
        x = t * width
        tip = x + sweep * (1 - abs(t) * 0.3)
        strands.append(tube(f"bang{i}", [at(part_x + x * 0.4, 0.15, 0.045), at(x * 0.9 + sweep * 0.4, 0.12, 0.118),
                                         at(tip, 0.07 - length * (1 - abs(t)) * 0.3, 0.147 - abs(t) * 0.035)],
                            [0.03, 0.027, 0.008]))
    return strands


def straight_hair(at, size):
    """The player's: a fringe cut straight, locks framing the cheeks, a high ponytail."""
    return [
        *cap(at, size, hairline(0.72, 0.55, -0.85, -0.9)),
        *bangs(at, 7, 0.105, 0.0, 0.0, 0.03),
        tube("lockL", [at(-0.128, 0.09, 0.05), at(-0.145, -0.03, 0.065), at(-0.135, -0.13, 0.06)], [0.028, 0.022, 0.009]),
        tube("lockR", [at(0.128, 0.09, 0.05), at(0.145, -0.03, 0.065), at(0.135, -0.13, 0.06)], [0.028, 0.022, 0.009]),
        ellipsoid("scrunchie", at(0, 0.1, -0.17), (0.045, 0.045, 0.03)),
        tube("tail", [at(0, 0.11, -0.19), at(0, 0.06, -0.25), at(0, -0.08, -0.27), at(0, -0.24, -0.23), at(0, -0.33, -0.19)],
             [0.045, 0.058, 0.056, 0.04, 0.012]),
    ]


def swept_hair(at, size):
    """The rival's: a fringe swept to her left, long hair falling over the back and one shoulder."""
    return [
        *cap(at, size, hairline(0.72, 0.55, -0.85, -0.9)),
        *bangs(at, 6, 0.1, 0.05, -0.045, 0.02),
        ellipsoid("curtain", at(0, -0.1, -0.075), (0.17, 0.25, 0.11), keep=lambda p: p[2] < 0.25, segments=28, rings=14,
                  thickness=0.015),
        tube("fall", [at(0.14, 0.04, 0.03), at(0.16, -0.09, 0.04), at(0.15, -0.24, 0.04), at(0.12, -0.34, 0.03)],
             [0.04, 0.045, 0.038, 0.012]),
        tube("lockL", [at(-0.14, 0.04, 0.05), at(-0.148, -0.07, 0.05), at(-0.13, -0.17, 0.04)], [0.03, 0.026, 0.012]),
    ]


def boy_hair(at, size):
    """Short at the sides and neat at the nape, a soft quiff brushed up from the forehead and
    back over the crown in tapered locks that lie on it."""
    locks = [ellipsoid("quiff", at(0.005, 0.118, 0.045), (0.112, 0.048, 0.095), segments=24, rings=12)]
    for i in range(9):
        t = (i / 8) * 2 - 1  # -1 at his left, 1 at his right
        x, back = t * 0.085, t * t * 0.04
        lift = 0.022 * (1 - abs(t))
        locks.append(tube(f"lock{i}", [at(x * 0.9, 0.09 - back * 0.6, 0.112 - back), at(x * 0.95 + 0.008, 0.14 + lift, 0.1 - back),
                                       at(x * 0.9 + 0.015, 0.158 + lift * 0.5, 0.02 - back * 0.5), at(x * 0.8 + 0.01, 0.135, -0.08)],
                          [0.012, 0.017, 0.016, 0.006]))
    return [*cap(at, size, hairline(0.7, 0.5, -0.35, -0.62), top=0.025, tall=1.08), *locks]


def face_moves(c, expression, part):
    """How an expression moves one part of the face: a function of a vertex (game space) and the
    part's box (centre, half size) giving the vertex's offset; None leaves the part still."""
    f = c["face"]
    half_white = f["white"][1]
    eye_y = c["head"]["centre"][1] + f["eyeY"]
    line = eye_y - 0.35 * half_white  # where a closed eye's lashes lie
    kind = part[:-1] if part[-1] in "LR" else part

    def squash(p, centre, half):
        # The eye shuts onto the line and sinks behind the lashes.
        return (0.0, (line - p[1]) * 0.97, -0.01)

    def squint(p, centre, half):
        bottom = eye_y - half_white
        return (0.0, (bottom - p[1]) * 0.22, 0.0)

    def grow(p, centre, half):
        return ((p[0] - centre[0]) * 0.12, (p[1] - eye_y) * 0.16, 0.0)

    def lash(arch):
        def move(p, centre, half):
            u = (p[0] - centre[0]) / half[0]
            return (0.0, line - centre[1] + arch * 0.011 * (1 - u * u), 0.004)
        return move

    def shift(dy):
        return lambda p, centre, half: (0.0, dy, 0.0)

    def mouth(wide, corners, drop, rise):
        def move(p, centre, half):
            u = (p[0] - centre[0]) / half[0]
            v = (p[1] - centre[1]) / half[1]  # -1 at the lip's lowest point
            return (wide * (p[0] - centre[0]), corners * half[1] * u * u - drop * half[1] * (1 - u * u) * (1 - v) / 2
                    + rise * half[1] * (1 + v) / 2, 0.0)
        return move

    if kind in EYE_PARTS:
        return {"blink": squash, "joy": squash, "smile": squint, "surprise": grow}.get(expression)
    if kind == "lash":
        return {"blink": lash(-1), "joy": lash(1), "smile": shift(-0.36 * half_white), "surprise": shift(0.2 * half_white)}.get(expression)
    if kind == "brow":
        return {"surprise": shift(0.022), "joy": shift(0.012), "smile": shift(0.005)}.get(expression)
    if kind == "mouth":
        return {"smile": mouth(0.3, 1.2, 0.2, 0.0), "surprise": mouth(-0.4, -0.3, 0.8, 1.4),
                "joy": mouth(0.45, 1.0, 2.2, 0.0)}.get(expression)
    return None


EYE_PARTS = ("white", "iris", "pupil", "shine", "shine2")


def girl(name, file, skin, hair, iris, lips, hair_style, flick, mole, cloth):
    face = girl_face(iris, flick, mole, brow_tilt=-6)
    face["browColour"] = tuple(x * 0.8 for x in hair)
    face["lipColour"] = lips
    return dict(name=name, file=file, skeleton=GIRL_SKELETON, body=GIRL_BODY,
                head=dict(centre=(0, 1.54, 0), size=(0.155, 0.16, 0.15)), face=face, hair=hair_style,
                hairColour=hair, materials=dict(skin=skin, cloth=cloth), cloth=girl_cloth)


TRUNK = ("Hips", "Spine", "Chest")


def girl_cloth(bone, p):
    """A camisole and shorts, so the bare model is dressed; edges fall on level lines."""
    if bone in TRUNK + ("UpperLegL", "UpperLegR") and 0.8 < p[1] < 1.27:
        return "cloth"
    return None


def boy_cloth(bone, p):
    """A plain vest and trunks."""
    if bone in TRUNK + ("UpperLegL", "UpperLegR") and 1.0 <= p[1] < 1.42:
        return "cloth"
    if bone in TRUNK + ("UpperLegL", "UpperLegR") and 0.76 < p[1] < 1.0:
        return "cloth2"
    return None


# His face: smaller eyes with a lid line and no lashes, low straight thick brows,
# a longer nose and a thin mouth in his skin's own colour.
BOY_FACE = dict(eyeX=0.047, eyeY=-0.008, eyeZ=0.111, white=(0.024, 0.019, 0.01), iris=(0.0155, 0.0145, 0.006),
                pupil=(0.0075, 0.008, 0.004), shine=(0.005, 0.0055, 0.003), shine2=None, irisDrop=0.0,
                irisColour=(0.3, 0.18, 0.1), lash=(0.025, 0.0024, 0.006), lashTilt=5, lashColour=(0.2, 0.11, 0.08),
                flick=None, brow=(0.03, 0.01, 0.008), browY=0.038, browZ=0.119, browTilt=-7, browColour=(0.13, 0.08, 0.05),
                blush=None, nose=(0.012, 0.021, 0.014), noseY=-0.04, mouth=(0.024, 0.0065, 0.005), mouthY=-0.078,
                mouthZ=0.121, lipColour=(0.74, 0.46, 0.4), mole=False)


def boy_shapes(at):
    """What makes his head a man's: a broad jaw, a chin, ears. (A brow ridge would draw its outline
    over the brows.)"""
    return [
        ellipsoid("jaw", at(0, -0.064, 0.01), (0.109, 0.086, 0.108)),
        ellipsoid("chin", at(0, -0.104, 0.052), (0.046, 0.034, 0.05)),
        ellipsoid("earL", at(-0.121, -0.036, -0.004), (0.017, 0.034, 0.024)),
        ellipsoid("earR", at(0.121, -0.036, -0.004), (0.017, 0.034, 0.024)),
    ]


CHARACTERS = [
    # The player: fair skin, warm chestnut hair with a straight fringe, brown eyes.
    girl("Player", "Player.glb", skin=(1.0, 0.84, 0.74), hair=(0.45, 0.25, 0.13), iris=(0.36, 0.19, 0.09),
         lips=(0.93, 0.38, 0.45), hair_style=straight_hair, flick=False, mole=False, cloth=(0.98, 0.6, 0.76)),
    # The rival: a warmer tan, blue-black hair swept to one side, violet eyes and a beauty mark.
    girl("Npc", "Npc.glb", skin=(0.87, 0.64, 0.49), hair=(0.12, 0.1, 0.18), iris=(0.45, 0.18, 0.62),
         lips=(0.75, 0.12, 0.3), hair_style=swept_hair, flick=True, mole=True, cloth=(0.42, 0.22, 0.5)),
    dict(name="Boyfriend", file="Boyfriend.glb", skeleton=BOY_SKELETON, body=BOY_BODY,
         head=dict(centre=(0, 1.68, 0), size=(0.125, 0.145, 0.128)), face=BOY_FACE, hair=boy_hair,
         hairColour=(0.2, 0.13, 0.08), materials=dict(skin=(0.96, 0.78, 0.64), cloth=(0.75, 0.75, 0.78), cloth2=(0.2, 0.2, 0.25)),
         cloth=boy_cloth, shapes=boy_shapes),
]

# Spring chains the game swings (engine/anim/SpringBones.h): bones besides the rig's, each chain
# hanging from a rig bone through its bones' points (game space) to a tip, moving the hair parts
# whose names start with one of `parts` by up to `share` of their weight. The stage stands the
# same bones in the same places (tools/stage/Springs.cpp); the model test holds them together.
SPRINGS = {
    "Player": [dict(parent="Head", bones=[("HairBack1", (0, 1.64, -0.19)), ("HairBack2", (0, 1.46, -0.27))],
                    tip=(0, 1.21, -0.19), parts=("tail",), share=1.0)],
    "Npc": [dict(parent="Head", bones=[("HairBack1", (0, 1.5, -0.12)), ("HairBack2", (0, 1.36, -0.14))],
                 tip=(0, 1.2, -0.11), parts=("curtain",), share=0.9),
            dict(parent="Head", bones=[("HairSide1", (0.15, 1.5, 0.04))], tip=(0.12, 1.2, 0.03), parts=("fall",), share=0.9)],
    "Boyfriend": [dict(parent="Head", bones=[("HairQuiff", (0, 1.8, -0.02))], tip=(0, 1.84, 0.11), parts=("quiff", "lock"),
                       share=0.5)],
}
# A skirt's hem swings on four bones at the middle of the waist, one toward each side; `swing`
# is the share of the hem's weight they take.
SKIRT_BONES = [("SkirtFront", (0, 1)), ("SkirtRight", (1, 0)), ("SkirtBack", (0, -1)), ("SkirtLeft", (-1, 0))]
SKIRT_SWING = 0.5
