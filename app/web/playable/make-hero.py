#!/usr/bin/python3
"""Makes the playable's end card picture, hero.jpg: the couple at the photo of a romance scene, as
the game itself draws it.

A seeded bot match in an offscreen window (540 x 960) plays on to the scene; the frame that shows
its photo popup is cut to the square between the HUD's scores and the popup, where only the
couple, the sparkles and the stage are, and saved as a JPEG. Needs python3-pil and a release build.

Usage: make-hero.py [--game build/release/runway-duel] [--romance kiss] [--out app/web/playable/hero.jpg]
       make-hero.py --frame NNNN-SkipPopup-ButtonSkip.png   (a frame such a run saved, instead of playing one)
"""
import argparse
import os
import subprocess
import sys
import tempfile
from pathlib import Path

from PIL import Image

ROOT = Path(__file__).resolve().parents[3]
# In the 540 x 960 frame: below the scores, above the popup's panel.
TOP, BOTTOM = 186, 712


def main():
    args = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    args.add_argument("--game", default=str(ROOT / "build/release/runway-duel"))
    args.add_argument("--romance", default="kiss", choices=["proposal", "hug", "kiss"])
    args.add_argument("--out", default=str(Path(__file__).with_name("hero.jpg")))
    args.add_argument("--frame")
    o = args.parse_args()
    with tempfile.TemporaryDirectory() as frames:
        if o.frame:
            shown = Path(o.frame)
        else:
            env = dict(os.environ, SDL_VIDEODRIVER="offscreen", LP_NUM_THREADS="2")
            run = [o.game, "--autoplay", "correct", "--matches", "1", "--seed", "5", "--ads", "fill", "--romance", o.romance,
                   "--window", "540x960", "--screenshot-dir", frames, "--save", str(Path(frames) / "s.db")]
            if subprocess.run(run, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode != 0:
                sys.exit("make-hero: the game's run failed: " + " ".join(run))
            found = sorted(Path(frames).glob("*-SkipPopup-ButtonSkip.png"))
            if not found:
                sys.exit("make-hero: the run never reached the photo's popup")
            shown = found[0]
        frame = Image.open(shown).convert("RGB")
        if frame.size != (540, 960):
            sys.exit(f"make-hero: {shown.name} is {frame.size[0]}x{frame.size[1]}, not 540x960")
        side = BOTTOM - TOP
        left = (frame.size[0] - side) // 2
        frame.crop((left, TOP, left + side, BOTTOM)).save(o.out, "JPEG", quality=82, optimize=True, progressive=True)
    print(f"{o.out}: {Path(o.out).stat().st_size} bytes")


if __name__ == "__main__":
    main()
