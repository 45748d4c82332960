"""buckling() and laminate_report(plate=...) give plyfail-laminate --plate's
buckling factor; the cross-ply's is the closed form with its half-waves."""

import csv
import io
import math
import os
import subprocess

import pytest

import plyfail

PLYFAIL_LAMINATE = os.environ.get("PLYFAIL_LAMINATE_EXE", "plyfail-laminate")

T300 = plyfail.Material(E11=181000, E22=10300, nu12=0.28, G12=7170, thickness=0.125, tension11=1500,
                        compression11=1500, tension22=40, compression22=246, shear12=68)
ANGLE_PLY = plyfail.Laminate([(T300, a) for a in (45, -45, 0, 90)], symmetric=True,
                             retention=(0.01, 0.01, 0.01))
CROSS_PLY = plyfail.Laminate([(T300, a) for a in (0, 90)], symmetric=True, retention=(0.01, 0.01, 0.01))


def test_the_programs_factor(tmp_path):
    plyfail.write_data_files(tmp_path, ANGLE_PLY)
    load = {"Nxx": -1.0, "Nxy": 0.4}
    table = subprocess.run([PLYFAIL_LAMINATE, "-C", str(tmp_path), "--load", "Nxx=-1,Nxy=0.4", "--plate",
                            "400,250", "--csv", "-"], capture_output=True, text=True, timeout=60, check=True)
    row = next(csv.DictReader(io.StringIO(table.stdout)))
    b = plyfail.buckling(ANGLE_PLY, 400, 250, load)
    assert float(row["buckling_factor"]) == pytest.approx(b.factor, rel=1e-8)
    assert (int(row["buckling_terms_x"]), int(row["buckling_terms_y"])) == b.terms
    assert b.half_waves is None and b.converged and b.symmetric
    assert plyfail.laminate_report(ANGLE_PLY, load, plate=(400, 250)).buckling.factor == b.factor
    assert plyfail.laminate_report(ANGLE_PLY, load).buckling is None


def test_cross_ply_closed_form():
    # D from lamination theory by hand: outer 0 plies at 0.125 < |z| < 0.25,
    # inner 90 plies within 0.125 mm.
    d = 1 - 0.28 ** 2 * 10300 / 181000
    q11, q22, q12, q66 = 181000 / d, 10300 / d, 0.28 * 10300 / d, 7170
    outer, inner = (0.25 ** 3 - 0.125 ** 3) * 2 / 3, 0.125 ** 3 * 2 / 3
    d11, d22 = q11 * outer + q22 * inner, q22 * outer + q11 * inner
    h = q12 * (outer + inner) + 2 * q66 * (outer + inner)
    a, b = 300.0, 100.0
    expected = min(((math.pi / b) ** 2 * (d11 * (m * b / a) ** 2 + 2 * h + d22 * (a / (m * b)) ** 2), m)
                   for m in range(1, 20))
    result = plyfail.buckling(CROSS_PLY, a, b, {"Nxx": -1.0})
    assert result.factor == pytest.approx(expected[0], rel=1e-6)
    assert result.half_waves == (expected[1], 1) and result.terms is None


def test_no_buckling_and_errors():
    tension = plyfail.buckling(ANGLE_PLY, 400, 250, {"Nxx": 1.0, "Nyy": 0.5, "Mxx": -3.0})
    assert not tension.buckles and tension.factor is None
    with pytest.raises(ValueError, match="a:"):
        plyfail.buckling(ANGLE_PLY, 0, 250, {"Nxx": -1.0})
    with pytest.raises(ValueError, match="terms"):
        plyfail.buckling(ANGLE_PLY, 400, 250, {"Nxx": -1.0}, terms=(0, 4))
    with pytest.raises(ValueError, match="plate"):
        plyfail.laminate_report(ANGLE_PLY, plate=(400, 250))
    with pytest.raises(TypeError, match="plate"):
        plyfail.laminate_report(ANGLE_PLY, {"Nxx": -1.0}, plate=400)
