"""envelope() gives the numbers of plyfail-envelope's CSV table, for the
laminate that read_data_files() reads from the same data files."""

import csv
import math
import re
import subprocess

import numpy as np
import pytest

import plyfail
from conftest import PLYFAIL_ENVELOPE, SOURCE_DIR, parse_script, run_plyfail


def envelope_table(directory, options):
    subprocess.run([PLYFAIL_ENVELOPE, *options, "--csv", "envelope.csv", "-o", "envelope.svg"],
                   cwd=directory, check=True, capture_output=True, timeout=120)
    lines = (directory / "envelope.csv").read_text().splitlines()
    return list(csv.DictReader(line for line in lines if not line.startswith("#")))


def column(rows, name):
    return np.array([np.float32(r[name]) if r[name] else np.nan for r in rows], dtype=np.float32)


@pytest.mark.parametrize("example, plane, criterion, temperatures, moisture", [
    ("quasi_isotropic_t300_nxx", ("Nxx", "Nyy"), "tsai-wu", (177, 22), 0.0),
    ("crossply_t300_thermal_cracking", ("Nxx", "Nxy"), "max-stress", (177, -50), 0.5),
    ("angle_ply_scotchply_nxy", ("Mxx", "Mxy"), "tsai-hill", (120, 20), 0.0),
])
def test_envelope_equals_the_csv_table(example, plane, criterion, temperatures, moisture, tmp_path):
    run_plyfail(parse_script(SOURCE_DIR / "examples" / f"{example}.in").script(), tmp_path)
    options = ["--plane", ",".join(plane), "--criterion", criterion, "--directions", "72",
               "--stress-free-temperature", str(temperatures[0]),
               "--service-temperature", str(temperatures[1]), "--moisture", str(moisture)]
    rows = envelope_table(tmp_path, options)

    laminate = plyfail.read_data_files(tmp_path)
    e = plyfail.envelope(laminate, *plane, directions=72, criterion=criterion,
                         stress_free_temperature=temperatures[0],
                         service_temperature=temperatures[1], moisture=moisture, threads=2)
    x, y = plane
    assert e.plane == plane and len(e) == len(rows) == 72
    np.testing.assert_array_equal(e.angle, [float(r["angle"]) for r in rows])
    for ours, theirs in [(e.first_x, f"{x}_first"), (e.first_y, f"{y}_first"),
                         (e.ultimate_x, f"{x}_ultimate"), (e.ultimate_y, f"{y}_ultimate"),
                         (e.last_x, f"{x}_last"), (e.last_y, f"{y}_last")]:
        np.testing.assert_array_equal(ours, column(rows, theirs), err_msg=theirs)
    assert e.status == [r["status"] for r in rows]
    assert [";".join(map(str, p)) for p in e.first_plies] == [r["first_plies"] for r in rows]


def test_envelope_agrees_with_analyse_along_each_direction(quasi_isotropic_case):
    # A direction where cos and sin differ in size (20 degrees): the first
    # x value is the factor times cos, the first y value the factor times sin,
    # as the analysis under that combined load gives them.
    laminate = quasi_isotropic_case.laminate()
    e = plyfail.envelope(laminate, "Nxx", "Nxy", directions=18, criterion="tsai-wu",
                         stress_free_temperature=177, service_temperature=22, threads=1)
    k = 1
    assert e.angle[k] == 20.0
    result = plyfail.analyse(laminate, {"Nxx": e.x_reference[k], "Nxy": e.y_reference[k]},
                             criterion="tsai-wu", stress_free_temperature=177,
                             service_temperature=22)
    assert e.x_reference[k] == np.float32(math.cos(math.radians(20)))
    assert result.first_ply_factor == e.first_factor[k]
    assert result.ultimate_factor == e.ultimate_factor[k]
    assert e.first_x[k] == np.float32(e.first_factor[k] * e.x_reference[k])
    assert e.first_y[k] == np.float32(e.first_factor[k] * e.y_reference[k])
    assert result.resultants == ("Nxx", "Nxy")
    # Each event has a record per ply and loaded resultant, Nxx's before
    # Nxy's, each with the value of its own resultant.
    n = len(result.first_plies)
    first = np.flatnonzero(result.under_load)[:2 * n]
    assert list(result.component[first]) == [1] * n + [3] * n
    assert result.load[first[0]] == e.first_x[k] and result.load[first[n]] == e.first_y[k]


def test_envelope_does_not_depend_on_the_threads(quasi_isotropic_case):
    laminate = quasi_isotropic_case.laminate()
    one, three = (plyfail.envelope(laminate, "Mxx", "Myy", directions=90, threads=n,
                                   stress_free_temperature=177, service_temperature=22)
                  for n in (1, 3))
    for name in ("first_x", "first_y", "ultimate_x", "ultimate_y", "last_x", "last_y"):
        np.testing.assert_array_equal(getattr(one, name), getattr(three, name))
    assert one.status == three.status and one.first_plies == three.first_plies


LOAD_CASE = re.compile(r"# load case (\d+): (\w+)=([^,]+),(\w+)=([^;]+); "
                       r"(?:first-ply factor (\S+), ultimate factor (\S+)|no factor \((\S+)\))$")


def test_design_loads_carry_the_reserves_of_plyfail_envelope(tmp_path):
    # The reserves of --load, read from the comment lines of the CSV table
    # the program writes, to the float; the loads in every quadrant, one of
    # them on an axis.
    run_plyfail(parse_script(SOURCE_DIR / "examples" / "quasi_isotropic_t300_nxx.in").script(), tmp_path)
    loads = [{"Nxx": 300, "Nyy": 100}, {"Nxx": -200, "Nyy": 50}, {"Nyy": -120}, {"Nxx": 80, "Nyy": -80}]
    options = ["--directions", "8", "--stress-free-temperature", "177", "--service-temperature", "22"]
    for load in loads:
        options += ["--load", ",".join(f"{k}={v}" for k, v in load.items())]
    envelope_table(tmp_path, options)
    cases = [LOAD_CASE.match(line) for line in (tmp_path / "envelope.csv").read_text().splitlines()
             if line.startswith("# load case")]
    assert len(cases) == len(loads) and all(cases)

    e = plyfail.envelope(plyfail.read_data_files(tmp_path), directions=8, loads=loads,
                         stress_free_temperature=177, service_temperature=22)
    np.testing.assert_array_equal(e.load_x, [np.float32(load.get("Nxx", 0)) for load in loads])
    np.testing.assert_array_equal(e.load_y, [np.float32(load.get("Nyy", 0)) for load in loads])
    for k, case in enumerate(cases):
        assert case[1] == str(k + 1) and case[7] is not None, case[0]
        assert e.load_first_factor[k] == np.float32(case[6]) and e.load_ultimate_factor[k] == np.float32(case[7])
    # The reserve is where the envelope crosses the ray through the load:
    # along +Nxx (direction 0) the factor of the unit load over the load.
    along = plyfail.envelope(plyfail.read_data_files(tmp_path), directions=8, loads=[{"Nxx": 2.0}],
                             stress_free_temperature=177, service_temperature=22)
    assert along.load_first_factor[0] == np.float32(along.first_factor[0] / 2)
    assert plyfail.envelope(plyfail.read_data_files(tmp_path), directions=8).load_x.shape == (0,)


@pytest.mark.parametrize("loads, words", [
    ([{"Mxx": 1.0}], "loads: load 1: Mxx is not in the plane Nxx,Nyy of the envelope"),
    ([{"Nxx": 1.0}, {"Nxx": 0.0}], "loads: load 2: "),
    ([{"Nxx": float("inf")}], "loads: load 1: "),
])
def test_a_wrong_design_load_is_refused_naming_it(loads, words, quasi_isotropic_case):
    with pytest.raises(ValueError, match=re.escape(words)):
        plyfail.envelope(quasi_isotropic_case.laminate(), directions=4, loads=loads)


def test_design_loads_must_be_a_list_of_mappings(quasi_isotropic_case):
    with pytest.raises(TypeError, match="loads: give a list of loads"):
        plyfail.envelope(quasi_isotropic_case.laminate(), directions=4, loads={"Nxx": 1.0})
