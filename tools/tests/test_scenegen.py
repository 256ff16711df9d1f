"""The generator runner's check mode and the toolkit's output rules."""

import io
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

TOOLS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, TOOLS)

from scenegen import Look, dumps, figure, obj, part  # noqa: E402
from scenegen.track import cash_line, choice_pair  # noqa: E402
from scenegen.ui import pill, rounded  # noqa: E402

RUNNER = os.path.join(TOOLS, "generate_assets.py")
ASSETS = os.path.join(os.path.dirname(TOOLS), "assets")


def run(*args):
    return subprocess.run([sys.executable, RUNNER, *args], capture_output=True, text=True)


class CheckMode(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp()
        self.assets = os.path.join(self.tmp, "assets")
        shutil.copytree(ASSETS, self.assets)

    def tearDown(self):
        shutil.rmtree(self.tmp)

    def test_stale_or_missing_files_are_named_and_nothing_is_written(self):
        stale = os.path.join(self.assets, "templates", "hud_level.json")
        missing = os.path.join(self.assets, "templates", "babyraise_player.json")
        with open(stale, "a", encoding="utf-8") as f:
            f.write(" ")
        os.remove(missing)
        r = run("--check", "--assets", self.assets)
        self.assertEqual(r.returncode, 1)
        self.assertIn("hud_level.json: out of date", r.stderr)
        self.assertIn("babyraise_player.json: out of date", r.stderr)
        self.assertNotIn("babyraise_staircase.json", r.stderr)
        self.assertFalse(os.path.exists(missing))
        # a run without --check repairs both, and the check then passes
        self.assertEqual(run("--assets", self.assets).returncode, 0)
        self.assertEqual(run("--check", "--assets", self.assets).returncode, 0)

    def test_unknown_generator_is_a_usage_error(self):
        r = run("--check", "no_such_asset")
        self.assertEqual(r.returncode, 2)
        self.assertIn("no generator no_such_asset", r.stderr)


class Output(unittest.TestCase):
    def test_float_noise_is_rounded_and_negative_zero_dropped(self):
        text = dumps({"p": [1.0499999999999998, 7.3999999999999995, -2.5e-16, 3, 0.0333333333]})
        self.assertEqual(json.loads(text), {"p": [1.05, 7.4, 0.0, 3, 0.03333]})
        self.assertNotIn("-0.0", text)

    def test_non_finite_numbers_are_refused(self):
        with self.assertRaises(ValueError):
            dumps({"x": float("nan")})

    def test_short_containers_stay_on_one_line(self):
        text = dumps(obj("A", position=[0, 1, 2], children=[obj("B")]))
        self.assertIn('"position": [0, 1, 2]', text)
        self.assertTrue(all(len(line) <= 120 for line in dumps(figure("F", Look("#111111", "#222222"))).splitlines()))


class Noise(unittest.TestCase):
    def test_no_asset_file_carries_float_noise(self):
        files = [os.path.join(d, f) for d, _, fs in os.walk(ASSETS) for f in fs if f.endswith(".json")]
        r = subprocess.run([sys.executable, os.path.join(TOOLS, "round_floats.py"), "--check", *files],
                           capture_output=True, text=True)
        self.assertEqual(r.returncode, 0, r.stderr)

    def test_rounding_keeps_strings_and_layout(self):
        from round_floats import denoise
        text = '{"a": [1.0499999999999998,\n  2.5e-16], "t": "0.30000000000000004", "b": 0.25}'
        self.assertEqual(denoise(text), '{"a": [1.05,\n  0.0], "t": "0.30000000000000004", "b": 0.25}')


class Pieces(unittest.TestCase):
    def test_figure_has_every_limb_and_coloured_clothes(self):
        f = figure("Kid", Look(shirt="#FF0000", pants="#0000FF", hair="#333333", hair_style="long"), scale=0.5,
                   animator="Walker")
        names = [c["name"] for c in f["children"]]
        self.assertEqual(names, ["Body", "Head", "ArmL", "ArmR", "LegL", "LegR"])
        self.assertEqual(f["scale"], [0.5, 0.5, 0.5])
        self.assertEqual(f["components"][0], {"type": "Animator", "controller": "Walker"})
        head = f["children"][1]
        self.assertIn("HairBack", [c["name"] for c in head["children"]])
        leg = f["children"][4]
        self.assertEqual(leg["components"][0]["materials"][0]["color"], "#0000FF")

    def test_choice_pair_mirrors_the_bad_side_and_negates_its_delta(self):
        p = choice_pair("Food1", 40.0, kind_field="babyRaisePickUpType", kind="Food", good="g", bad="b", delta=0.2,
                        good_label="YES", bad_label="NO", good_x=1.4)
        kids = p["overrides"]["children"]
        self.assertEqual(p["position"], [0, 0, 40.0])
        self.assertEqual(kids["Good"]["position"][0], 1.4)
        self.assertEqual(kids["Bad"]["position"][0], -1.4)
        bad = kids["Bad"]["components"]["PickUp"]["negativeVariations"][0]
        self.assertEqual((bad["gameObject"], bad["progressValue"]), ({"template": "b"}, -0.2))

    def test_cash_line_spacing(self):
        zs = [c["position"][2] for c in cash_line(1.6, 10.0, 4)]
        self.assertEqual([round(z, 3) for z in zs], [10.0, 11.6, 13.2, 14.8])

    def test_ui_shapes_cover_their_parent(self):
        self.assertEqual([n["name"] for n in pill("#FFF", 40)], ["CapL", "Mid", "CapR"])
        corners = [n for n in rounded("#FFF", 50) if n["name"].startswith("Corner")]
        self.assertEqual(sorted(c["components"][1]["fillOrigin"] for c in corners), [0, 1, 2, 3])


if __name__ == "__main__":
    unittest.main()
