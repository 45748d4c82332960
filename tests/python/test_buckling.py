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
    assert row["buckling_method"] == b.method == "splines"
    assert int(row["buckling_unknowns"]) == b.unknowns and int(row["buckling_degree"]) == b.degree == 5
    assert (int(row["buckling_elements_x"]), int(row["buckling_elements_y"])) == b.elements
    assert float(row["buckling_error"]) == pytest.approx(b.error_estimate, rel=1e-8)
    assert 0 < b.error_estimate <= 5e-4 * b.factor and b.ritz_factor >= b.factor > b.lower_bound > 0
    assert b.half_waves is None and b.terms is None and b.converged and b.symmetric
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
    assert result.method == "closed-form" and result.error_estimate == 0 and result.unknowns is None


def test_independent_converged_factor():
    # [45]8 T300/5208 on 200 x 200 under Nxx = -1 N/mm: 3.869966 converged
    # independently (docs/validation.md, P10); within -0.5 % ... +0.1 %, and
    # within the estimate. The sine series of terms= lies well above.
    plies = plyfail.Laminate([(T300, 45)] * 4, symmetric=True, retention=(0.01, 0.01, 0.01))
    b = plyfail.buckling(plies, 200, 200, {"Nxx": -1.0})
    assert abs(b.factor - 3.869966) <= b.error_estimate
    assert 0.995 * 3.869966 <= b.factor <= 1.001 * 3.869966
    series = plyfail.buckling(plies, 200, 200, {"Nxx": -1.0}, terms=(12, 12))
    assert series.method == "sine-series" and series.terms == (12, 12) and series.factor > 1.01 * b.factor


def test_no_buckling_and_errors():
    tension = plyfail.buckling(ANGLE_PLY, 400, 250, {"Nxx": 1.0, "Nyy": 0.5, "Mxx": -3.0})
    assert not tension.buckles and tension.factor is None
    with pytest.raises(ValueError, match="a:"):
        plyfail.buckling(ANGLE_PLY, 0, 250, {"Nxx": -1.0})
    with pytest.raises(ValueError, match="a/b = 1000.0 is beyond"):
        plyfail.buckling(ANGLE_PLY, 150000, 150, {"Nxx": -1.0})
    with pytest.raises(ValueError, match="plate: a/b"):
        plyfail.laminate_report(ANGLE_PLY, {"Nxx": -1.0}, plate=(10, 150))
    with pytest.raises(ValueError, match="terms"):
        plyfail.buckling(ANGLE_PLY, 400, 250, {"Nxx": -1.0}, terms=(0, 4))
    with pytest.raises(ValueError, match="plate"):
        plyfail.laminate_report(ANGLE_PLY, plate=(400, 250))
    with pytest.raises(TypeError, match="plate"):
        plyfail.laminate_report(ANGLE_PLY, {"Nxx": -1.0}, plate=400)
