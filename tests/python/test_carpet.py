"""carpet() gives the numbers of plyfail-laminate --carpet's CSV table, for
the laminate that read_data_files() reads from the same data files, and the
unidirectional and cross-ply corners that lamination theory gives by hand."""

import math
import os
import re
import subprocess

import numpy as np
import pandas as pd
import pytest

import plyfail
from conftest import SOURCE_DIR, parse_script, run_plyfail

PLYFAIL_LAMINATE = os.environ.get("PLYFAIL_LAMINATE_EXE", "plyfail-laminate")
T300 = plyfail.Material(E11=181000, E22=10300, nu12=0.28, G12=7170, thickness=0.125, tension11=1500,
                        compression11=1500, tension22=40, compression22=246, shear12=68,
                        alpha11=0.02e-6, alpha22=22.5e-6, beta22=0.006)
COOLED = dict(stress_free_temperature=177, service_temperature=22)


def program_carpet(directory, quantity, load=None):
    command = [PLYFAIL_LAMINATE, "-C", str(directory), "--carpet", quantity, "--csv", "carpet.csv", "-o",
               "carpet.svg", "--stress-free-temperature", "177", "--service-temperature", "22"]
    if load:
        command += ["--load", ",".join(f"{k}={v}" for k, v in load.items())]
    subprocess.run(command, check=True, capture_output=True, timeout=120)
    return directory / "carpet.csv"


@pytest.mark.parametrize("quantity, load", [
    ("Ex", None), ("Ey", None), ("Gxy", None), ("nuxy", None),
    ("first-ply", {"Nxx": 100, "Nxy": 30}), ("first-ply", {"Nyy": -80}),
])
def test_the_carpet_equals_the_csv_table(quantity, load, tmp_path):
    run_plyfail(parse_script(SOURCE_DIR / "examples" / "quasi_isotropic_t300_nxx.in").script(), tmp_path)
    table = program_carpet(tmp_path, quantity, load)
    laminate = plyfail.read_data_files(tmp_path)
    c = plyfail.carpet(laminate, quantity, load, **COOLED)
    assert c.quantity == quantity and len(c) == 66
    frame = c.to_pandas()
    pd.testing.assert_frame_equal(frame, pd.read_csv(table, comment="#"))
    np.testing.assert_array_equal(c.share_0 + c.share_45 + c.share_90, 100)
    np.testing.assert_array_equal(frame[quantity].to_numpy(), np.float64([f"{v:.9g}" for v in c.value]))
    # Its own material with the laminate's thickness gives the same mixes.
    material = laminate.stack[0][0]
    alone = plyfail.carpet(material, quantity, load, thickness=laminate.thickness, **COOLED)
    np.testing.assert_array_equal(alone.value, c.value)


def corner(c, share_0, share_45):
    return c.value[np.flatnonzero((c.share_0 == share_0) & (c.share_45 == share_45))[0]]


def test_the_corners_are_those_of_lamination_theory():
    # All 0: Ex = E11, Ey = E22, Gxy = G12, nuxy = nu12. All 90: Ex = E22.
    # Half 0 and half 90 (a cross-ply): with A = H/2 (Q(0) + Q(90)), Q11 =
    # E11 / (1 - nu12 nu21), Q22 = E22 / (1 - nu12 nu21), Q12 = nu12 Q22:
    # Ex = (A11 A22 - A12^2) / (H A22) with A11 = A22 = (Q11 + Q22) / 2.
    values = {q: plyfail.carpet(T300, q) for q in ("Ex", "Ey", "Gxy", "nuxy")}
    for quantity, expected in [("Ex", 181000), ("Ey", 10300), ("Gxy", 7170), ("nuxy", 0.28)]:
        assert corner(values[quantity], 100, 0) == pytest.approx(expected, rel=1e-6), quantity
    assert corner(values["Ex"], 0, 0) == pytest.approx(10300, rel=1e-6)
    d = 1 - 0.28 * 0.28 * 10300 / 181000
    q11, q22 = 181000 / d, 10300 / d
    q12 = 0.28 * q22
    a = (q11 + q22) / 2
    assert corner(values["Ex"], 50, 0) == pytest.approx((a * a - q12 * q12) / a, rel=1e-6)
    # Under Nxx alone the all-0 laminate carries SIG11 = Nxx / H and nothing
    # else (no change of temperature, H = 8 x 0.125 = 1): Tsai-Wu with equal
    # strengths in tension and compression fails it at SIG11 = 1500.
    first = plyfail.carpet(T300, "first-ply", {"Nxx": 1.0})
    assert first.thickness == 1.0
    assert corner(first, 100, 0) == pytest.approx(1500, rel=1e-6)


@pytest.mark.parametrize("call, error, words", [
    (lambda: plyfail.carpet(T300, "E11"), ValueError, "quantity: 'E11' is not one of Ex Ey Gxy nuxy first-ply"),
    (lambda: plyfail.carpet(T300, "first-ply"), ValueError, "load: the first-ply carpet needs a reference load"),
    (lambda: plyfail.carpet(T300, "Ex", {"Nxx": 1}), ValueError, "load: the carpet of Ex takes no load"),
    (lambda: plyfail.carpet(T300, "Ex", thickness=0), ValueError, "thickness: 0 is not positive"),
    (lambda: plyfail.carpet(T300, "Ex", criterion="tsai"), ValueError, "criterion"),
    (lambda: plyfail.carpet({"E11": 1}, "Ex"), TypeError, "material: give a plyfail.Material or a plyfail.Laminate"),
    (lambda: plyfail.carpet(plyfail.Laminate([(T300, 0)], retention=(1, 1, 1)), "Ex", thickness=1.0), TypeError,
     "thickness: a Laminate has its own"),
    (lambda: plyfail.carpet(T300, "Ex", stress_free_temperature=100), TypeError,
     "stress_free_temperature needs service_temperature"),
])
def test_a_wrong_carpet_call_is_refused_naming_the_argument(call, error, words):
    with pytest.raises(error, match=re.escape(words)):
        call()
