"""laminate_report() gives what plyfail-laminate prints: every column of the
program's CSV table, to the float, for the worked example and random
laminates; A, B, D and the engineering constants as lamination theory
gives them; the first-ply failure of the analysis itself."""

import csv
import io
import math
import os
import subprocess

import numpy as np
import pytest

import plyfail
from conftest import random_cases, real, RESULTANTS

PLYFAIL_LAMINATE = os.environ.get("PLYFAIL_LAMINATE_EXE", "plyfail-laminate")
CRITERIA = ["max-stress", "tsai-hill", "tsai-wu"]
BY_MODE = ["max-strain", "hashin", "puck"]
QBAR_COLUMNS = {"qbar_11": (0, 0), "qbar_12": (0, 1), "qbar_16": (0, 2), "qbar_22": (1, 1), "qbar_26": (1, 2),
                "qbar_66": (2, 2)}

T300 = plyfail.Material(E11=181000, E22=10300, nu12=0.28, G12=7170, thickness=0.125, tension11=1500,
                        compression11=1500, tension22=40, compression22=246, shear12=68,
                        alpha11=0.02e-6, alpha22=22.5e-6, beta22=0.006)
QUASI = plyfail.Laminate([(T300, a) for a in (0, 45, -45, 90)], symmetric=True,
                         retention=(0.01, 0.01, 0.01))


def program_table(directory, load, stress_free, service, moisture, criteria=CRITERIA, slopes=None):
    """plyfail-laminate's CSV table for the data files of `directory`, as
    one dict per row."""
    command = [PLYFAIL_LAMINATE, "-C", str(directory), "--criterion", ",".join(criteria), "--csv", "-",
               "--stress-free-temperature", repr(stress_free), "--service-temperature", repr(service),
               "--moisture", repr(moisture)]
    if slopes:
        command += ["--puck-slopes", f"{slopes[0]!r},{slopes[1]!r}"]
    if load:
        command += ["--load", ",".join(f"{name}={value!r}" for name, value in load.items())]
    completed = subprocess.run(command, capture_output=True, text=True, timeout=60, check=True)
    return list(csv.DictReader(io.StringIO(completed.stdout)))


def same_float(text, value):
    """Whether a field of 9 significant digits is `value` (a float32), an
    empty field NaN."""
    if text == "":
        return math.isnan(value)
    return np.float32(text) == np.float32(value)


def compare_with_table(report, rows, criteria=CRITERIA):
    assert len(rows) == 2 * report.ply_count
    loaded = report.load is not None
    for row in rows:
        k, face = int(row["ply"]) - 1, int(row["face"]) - 1
        where = f"ply {k + 1} face {face + 1}"
        assert same_float(row["z"], report.z[k + face]), where
        for c, name in enumerate(["sigma_1", "sigma_2", "tau_12"]):
            assert same_float(row["residual_" + name], report.residual_stress[k, face, c]), where
        for stresses, names in [(report.unit_stress_xy, ["sigma_x", "sigma_y", "tau_xy"]),
                                (report.unit_stress_12, ["sigma_1", "sigma_2", "tau_12"])]:
            for c, name in enumerate(names):
                if loaded:
                    assert same_float(row[name], stresses[k, face, c]), (where, name)
                else:
                    assert row[name] == "" and stresses is None
        for c, name in enumerate(["eps_x", "eps_y", "gam_xy"]):
            if loaded:
                assert same_float(row[name], report.unit_strain_xy[k, face, c]), (where, name)
        for c, name in enumerate(["eps_1", "eps_2", "gam_12"]):
            if loaded:
                assert same_float(row[name], report.unit_strain_12[k, face, c]), (where, name)
        for name, (i, j) in QBAR_COLUMNS.items():
            assert same_float(row[name], report.qbar[k, i, j]), (where, name)
        for criterion in criteria:
            part = report.criteria[criterion]
            assert same_float(row["index_" + criterion], part.residual_index[k, face]), where
            if not loaded:
                assert row["factor_" + criterion] == row["strength_ratio_" + criterion] == ""
                assert part.face_factor is None and part.face_strength_ratio is None
                continue
            assert same_float(row["factor_" + criterion], part.face_factor[k, face]), (where, criterion)
            assert row["mode_" + criterion] == part.face_mode[k, face], (where, criterion)
            assert same_float(row["strength_ratio_" + criterion], part.face_strength_ratio[k, face]), \
                (where, criterion)
            if criterion == "puck" and row["mode_puck"] == "matrix-C":
                assert same_float(row["fracture_angle_puck"], part.face_fracture_angle[k, face]), where


def report_and_table(tmp_path, laminate, load, stress_free=0.0, service=0.0, moisture=0.0):
    # The module reports on the laminate as the data files give it back,
    # which is the laminate the program reads.
    plyfail.write_data_files(tmp_path, laminate)
    as_read = plyfail.read_data_files(tmp_path)
    report = plyfail.laminate_report(as_read, load, criterion="all", stress_free_temperature=stress_free,
                                     service_temperature=service, moisture=moisture)
    return as_read, report, program_table(tmp_path, load, stress_free, service, moisture)


@pytest.mark.parametrize("load", [{"Nxx": 1.0}, {"Nxx": 100.0, "Nxy": 50.0}, None])
def test_the_worked_example_matches_the_program_table(tmp_path, load):
    _, report, rows = report_and_table(tmp_path, QUASI, load, 177.0, 22.0)
    compare_with_table(report, rows)


@pytest.mark.parametrize("case", random_cases(28, 12), ids=lambda c: f"{len(c.half)}x{len(c.materials)}")
def test_random_laminates_match_the_program_table(tmp_path, case):
    load = {RESULTANTS[case.component - 1]: 1.0}
    if case.criterion == 2:  # a second resultant now and then, a moment among them
        load[RESULTANTS[(case.component + 2) % 6]] = -0.5
    laminate, report, rows = report_and_table(tmp_path, case.laminate(), load, real(case.stress_free),
                                              real(case.service), real(case.moisture))
    compare_with_table(report, rows)
    # The first-ply failure is the analysis's own: the first failure under
    # load of the whole progressive analysis, when no ply fails before it.
    for criterion in CRITERIA:
        part = report.criteria[criterion]
        if part.first_ply != "found":
            continue
        analysis = plyfail.analyse(laminate, load, criterion=criterion,
                                   stress_free_temperature=real(case.stress_free),
                                   service_temperature=real(case.service), moisture=real(case.moisture))
        assert analysis.first_ply_factor == part.first_ply_factor
        assert analysis.first_plies == part.first_plies
        governing = np.flatnonzero(part.factor == np.float32(part.first_ply_factor))
        assert part.first_ply_mode in set(part.mode[governing])


def lamination_theory(layers):
    """A, B, D in double precision from (material, angle, thickness) from the
    bottom: Qbar of each ply by the rotation of its reduced stiffness."""
    h = sum(t for _, _, t in layers)
    z = -h / 2
    A, B, D = np.zeros((3, 3)), np.zeros((3, 3)), np.zeros((3, 3))
    for m, angle, t in layers:
        nu21 = m.nu12 * m.E22 / m.E11
        d = 1 - m.nu12 * nu21
        Q = np.array([[m.E11 / d, m.nu12 * m.E22 / d, 0], [m.nu12 * m.E22 / d, m.E22 / d, 0], [0, 0, m.G12]])
        c, s = math.cos(math.radians(angle)), math.sin(math.radians(angle))
        T = np.array([[c * c, s * s, 2 * c * s], [s * s, c * c, -2 * c * s], [-c * s, c * s, c * c - s * s]])
        R = np.diag([1, 1, 2])
        Qbar = np.linalg.inv(T) @ Q @ R @ T @ np.linalg.inv(R)
        A += Qbar * t
        B += Qbar * ((z + t) ** 2 - z ** 2) / 2
        D += Qbar * ((z + t) ** 3 - z ** 3) / 3
        z += t
    return A, B, D, h


def test_stiffness_and_constants_follow_lamination_theory():
    glass = plyfail.Material(E11=38600, E22=8270, nu12=0.26, G12=4140, thickness=0.25, tension11=1062,
                             compression11=610, tension22=31, compression22=118, shear12=72)
    laminate = plyfail.Laminate([(T300, 30), (glass, -60), (T300, 90)], symmetric=False, retention=(1, 1, 1))
    report = plyfail.laminate_report(laminate)
    A, B, D, h = lamination_theory([(m, a, m.thickness) for m, a in laminate.stack])
    scale = np.abs(A).max()
    np.testing.assert_allclose(report.A, A, rtol=0, atol=2e-6 * scale)
    np.testing.assert_allclose(report.B, B, rtol=0, atol=2e-6 * scale * h)
    np.testing.assert_allclose(report.D, D, rtol=0, atol=2e-6 * scale * h * h)
    np.testing.assert_array_equal(report.abd, np.block([[report.A, report.B], [report.B, report.D]]))
    np.testing.assert_allclose(report.abd_inverse @ report.abd, np.eye(6), atol=1e-5)
    np.testing.assert_allclose(report.z, np.cumsum([0, 0.125, 0.25, 0.125]) - 0.25, atol=1e-7)
    # In-plane constants from the inverse of A (the laminate's compliance
    # with B set aside, as the definition takes them) and flexural from D.
    a = np.linalg.inv(A) * h
    expected = {"Ex": 1 / a[0, 0], "Ey": 1 / a[1, 1], "Gxy": 1 / a[2, 2], "nuxy": -a[0, 1] / a[0, 0],
                "nuyx": -a[0, 1] / a[1, 1]}
    for name, value in expected.items():
        assert report.in_plane[name] == pytest.approx(value, rel=2e-5), name
    d = np.linalg.inv(D) * h ** 3 / 12
    assert report.flexural["Ex"] == pytest.approx(1 / d[0, 0], rel=2e-5)


def test_the_quasi_isotropic_laminate_is_isotropic_in_its_plane():
    # Published property of [0/45/-45/90]s: Ex = Ey, Gxy = Ex / 2(1 + nuxy).
    c = plyfail.laminate_report(QUASI).in_plane
    assert c["Ex"] == pytest.approx(c["Ey"], rel=1e-6)
    assert c["Gxy"] == pytest.approx(c["Ex"] / (2 * (1 + c["nuxy"])), rel=1e-5)


def test_without_a_load_the_loaded_parts_are_none():
    report = plyfail.laminate_report(QUASI, criterion=["tsai-wu", "max-stress"])
    assert list(report.criteria) == ["tsai-wu", "max-stress"]
    assert report.load is None and report.unit_midplane is None and report.unit_stress_12 is None
    part = report.criteria["tsai-wu"]
    assert part.factor is None and part.mode is None and part.first_ply is None
    assert math.isnan(part.first_ply_factor) and part.first_plies == () and part.first_ply_mode is None


@pytest.mark.parametrize("call, error, words", [
    (lambda: plyfail.laminate_report(QUASI, criterion="von-mises"), ValueError,
     "criterion: 'von-mises' is not one of"),
    (lambda: plyfail.laminate_report(QUASI, criterion=["tsai-wu", "tsai-wu"]), ValueError,
     "criterion: 'tsai-wu' is given twice"),
    (lambda: plyfail.laminate_report(QUASI, criterion=3), TypeError, "criterion: 3 is not"),
    (lambda: plyfail.laminate_report(QUASI, {"Nxx": 0}), ValueError, "load: every resultant is zero"),
    (lambda: plyfail.laminate_report(QUASI, {"Nxx": 1}, moisture=math.nan), ValueError, "moisture: nan"),
    (lambda: plyfail.laminate_report(QUASI, reference={"Nxx": 1}), TypeError,
     "laminate_report() got an unexpected keyword argument 'reference'"),
    (lambda: plyfail.laminate_report(load={"Nxx": 1}), TypeError,
     "laminate_report() missing required argument 'laminate'"),
], ids=lambda v: v if isinstance(v, str) else "")
def test_bad_arguments_are_named(call, error, words):
    with pytest.raises(error) as raised:
        call()
    assert words in str(raised.value)


@pytest.mark.parametrize("case", random_cases(36, 10), ids=lambda c: f"{len(c.half)}x{len(c.materials)}")
def test_criteria_by_mode_match_the_program_and_the_analysis(tmp_path, case):
    """The three criteria by mode: every column of the program's table, and
    the first-ply failure of the analysis itself, with Puck's slopes of
    carbon."""
    load = {RESULTANTS[case.component - 1]: 1.0, RESULTANTS[(case.component + 2) % 6]: -0.5}
    slopes = (0.35, 0.30)
    plyfail.write_data_files(tmp_path, case.laminate())
    laminate = plyfail.read_data_files(tmp_path)
    conditions = dict(stress_free_temperature=real(case.stress_free), service_temperature=real(case.service),
                      moisture=real(case.moisture))
    report = plyfail.laminate_report(laminate, load, criterion=BY_MODE, puck_slopes=slopes, **conditions)
    rows = program_table(tmp_path, load, real(case.stress_free), real(case.service), real(case.moisture),
                         BY_MODE, slopes)
    compare_with_table(report, rows, BY_MODE)
    for criterion in BY_MODE:
        part = report.criteria[criterion]
        if part.first_ply != "found":
            continue
        analysis = plyfail.analyse(laminate, load, criterion=criterion, puck_slopes=slopes, **conditions)
        assert analysis.first_ply_factor == part.first_ply_factor
        assert analysis.first_plies == part.first_plies
        # The first failure does not depend on how failed plies are discounted.
        by_mode = plyfail.analyse(laminate, load, criterion=criterion, puck_slopes=slopes, discount="by-mode",
                                  **conditions)
        assert by_mode.first_ply_factor == part.first_ply_factor


@pytest.mark.parametrize("call, error, words", [
    (lambda: plyfail.laminate_report(QUASI, criterion="puck", puck_slopes=(0.3,)), TypeError,
     "puck_slopes: give the pair (p+, p-)"),
    (lambda: plyfail.laminate_report(QUASI, criterion="puck", puck_slopes=(0.3, 1.5)), ValueError,
     "puck_slopes: each must be from 0 to 1"),
    (lambda: plyfail.analyse(QUASI, {"Nxx": 1}, discount="fibre"), ValueError,
     "discount: 'fibre' is not one of 'all', 'by-mode'"),
])
def test_bad_criterion_options_are_named(call, error, words):
    with pytest.raises(error) as raised:
        call()
    assert words in str(raised.value)


def test_margins_are_the_programs(tmp_path):
    """margins() gives plyfail-laminate --margins's table, to the float."""
    plyfail.write_data_files(tmp_path, QUASI)
    laminate = plyfail.read_data_files(tmp_path)
    loads = [{"Nxx": 400.0, "Nxy": 120.0}, {"Nyy": -200.0}]
    rows = plyfail.margins(laminate, loads, criterion=["tsai-wu", "puck"], safety_factor=1.5, require="ultimate",
                           stress_free_temperature=177.0, service_temperature=22.0)
    command = [PLYFAIL_LAMINATE, "-C", str(tmp_path), "--margins", "--criterion", "tsai-wu,puck",
               "--safety-factor", "1.5", "--require", "ultimate", "--stress-free-temperature", "177",
               "--service-temperature", "22", "--csv", "-"]
    for load in loads:
        command += ["--load", ",".join(f"{name}={value!r}" for name, value in load.items())]
    completed = subprocess.run(command, capture_output=True, text=True, timeout=60, check=True)
    table = list(csv.DictReader(io.StringIO(completed.stdout)))
    assert len(rows) == len(table) == 8
    for row, line in zip(rows, table):
        assert (row["case"], row["criterion"], row["failure"]) == (int(line["case"]), line["criterion"],
                                                                   line["failure"])
        assert (row["ply"], row["face"], row["mode"]) == (int(line["ply"]), int(line["face"]), line["mode"])
        for name in ["factor", "reserve_factor", "margin", "fracture_angle"]:
            assert same_float(line[name], row[name]), name
        assert np.float32(row["reserve_factor"]) == np.float32(np.float32(row["factor"]) / np.float32(1.5))
