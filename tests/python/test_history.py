"""analyse() gives, to the float, the history that plyfail writes to
FAILURE.txt for the same input: every example and random laminates; or,
where that history holds the criteria's stand-in for "no failure" (1e20) as
a load, refuses the input as one the analysis cannot answer."""

import math

import numpy as np
import pytest

import plyfail

from conftest import (CRITERIA, RESULTANTS, SOURCE_DIR, failure_records, matches, parse_script,
                      random_cases, real, run_plyfail)

EXAMPLES = sorted((SOURCE_DIR / "examples").glob("*.in"))


def check_against_plyfail(case, directory):
    console = run_plyfail(case.script(), directory)
    records = failure_records(directory)
    # The reference load is 1, so a record's load is its load factor.
    if any(abs(float(record.load)) >= 1e20 for record in records):
        with pytest.raises(ValueError, match="no ply fails at a load factor that single precision holds"):
            case.analyse()
        return None
    result = case.analyse()

    assert len(result) == len(records)
    load, midplane, ply, angle = result.load, result.midplane, result.ply, result.angle
    for row, record in enumerate(records):
        where = f"record {row + 1} of FAILURE.txt"
        assert matches(record.load, load[row], significant=6), (where, record.load, load[row])
        for k in range(6):
            assert matches(record.midplane[k], midplane[row, k], digits=6 if k < 3 else 3), (
                where, k, record.midplane[k], midplane[row, k])
        if record.ply:
            assert int(record.ply) == ply[row], where
            assert matches(record.angle, angle[row], digits=0), where
        else:
            assert result.load_drop[row] and ply[row] == 0 and math.isnan(angle[row]), where

    # Every failure is of a ply at its own typed angle; a failure under
    # temperature and moisture alone is at load 0.
    typed = [real(a) for _, a in case.half]
    stack = typed + typed[::-1]
    failures = ~result.load_drop
    assert all(angle[row] == stack[ply[row] - 1] for row in np.flatnonzero(failures))
    assert np.all(result.load[result.hygrothermal] == 0)
    assert np.all(result.component[result.under_load] == case.component)
    assert result.resultants == (RESULTANTS[case.component - 1],)

    # The key numbers, from the records themselves.
    under = result.load_factor[result.under_load]
    if under.size:
        assert result.first_ply_factor == under[0]
        assert result.ultimate_factor == under.max()
        assert result.first_plies[0] == ply[np.flatnonzero(result.under_load)[0]]
    else:
        assert math.isnan(result.first_ply_factor) and result.first_plies == ()

    # How the run ended, as the console tells it.
    if "SOLUTION CANNOT BE FOUND" in console:
        assert result.ending == "no-solution"
    elif "TRABAJO TERMINADO CON NORMALIDAD" in console:
        assert result.ending == "complete"
    elif result.ending != "singular-stiffness":
        assert result.ending == "hygrothermal-end"
    if result.ending in ("complete", "hygrothermal-end"):
        assert sorted(ply[failures]) == list(range(1, 2 * len(case.half) + 1))
    return result


@pytest.mark.parametrize("example", EXAMPLES, ids=[e.stem for e in EXAMPLES])
def test_every_example_equals_failure_txt(example, tmp_path):
    check_against_plyfail(parse_script(example), tmp_path)


@pytest.mark.parametrize("seed", range(4))
def test_random_laminates_equal_failure_txt(seed, tmp_path):
    for n, case in enumerate(random_cases(seed, 25)):
        directory = tmp_path / str(n)
        directory.mkdir()
        check_against_plyfail(case, directory)


def test_quasi_isotropic_key_numbers(quasi_isotropic_case):
    # The worked run of the README: the 90 degree plies crack first, the
    # 0 degree plies break last.
    result = quasi_isotropic_case.analyse()
    assert (round(float(result.first_ply_factor), 4), result.first_plies) == (46.6775, (4, 5))
    assert (round(float(result.ultimate_factor), 3), result.ultimate_plies) == (359.782, (1, 8))
    assert result.hygrothermal_plies == () and result.ending == "complete"
    assert result.load.dtype == np.float32 and result.midplane.shape == (len(result), 6)


def test_unidirectional_laminate_fails_at_the_closed_form_loads():
    # [0]2s of 0.25 mm plies (H = 1 mm), no temperature change, maximum
    # stress: every ply breaks together when sigma1 reaches XT (or XC), at
    # Nxx = XT H (or -XC H). Under Mxx the bottom face is compressed: the
    # bottom ply breaks first, at XC H^2 / 6, before the top one would at
    # XT H^2 / 6.
    ply = plyfail.Material(E11=181000, E22=10300, nu12=0.28, G12=7170, thickness=0.25,
                           tension11=1500, compression11=1200, tension22=40, compression22=246,
                           shear12=68)
    laminate = plyfail.Laminate([(ply, 0), (ply, 0)], symmetric=True, retention=(0.01, 0.01, 0.01))
    cases = [({"Nxx": 1.0}, 1500.0, (1, 2, 3, 4)),
             ({"Nxx": -1.0}, 1200.0, (1, 2, 3, 4)),
             ({"Mxx": 1.0}, 1200.0 / 6, (1,))]
    for load, factor, plies in cases:
        result = plyfail.analyse(laminate, load, criterion="max-stress")
        assert result.first_ply_factor == pytest.approx(factor, rel=1e-6), load
        assert result.first_plies == plies, load
