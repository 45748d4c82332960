"""design() proves its answer: the same fewest-ply count and best reserve
factor as trying every stack of the space through analyse()."""

import itertools

import numpy as np
import pytest

import plyfail
from test_inputs import PLY

ANGLES = [0, 45, -45, 90]
RETENTION = (0.01, 0.01, 0.01)
LOADS = [{"Nxx": 400, "Nxy": 120}, {"Nyy": -150}]


def brute_force(loads, require):
    """The fewest plies of a symmetric stack that carries every case, and
    the best reserve factor among those stacks."""
    for half in range(1, 7):
        best = None
        for angles in itertools.product(ANGLES, repeat=half):
            laminate = plyfail.Laminate([(PLY, a) for a in angles], symmetric=True, retention=RETENTION)
            factors = []
            for load in loads:
                r = plyfail.analyse(laminate, load)
                factor = r.first_ply_factor if require == "first-ply" else r.ultimate_factor
                factors.append(0.0 if np.isnan(factor) else factor)
            if min(factors) >= 1.0 and (best is None or min(factors) > best):
                best = min(factors)
        if best is not None:
            return 2 * half, best
    return None


@pytest.mark.parametrize("loads, require", [(LOADS[:1], "first-ply"), (LOADS, "first-ply"), (LOADS, "ultimate")])
def test_design_finds_what_trying_every_stack_finds(loads, require):
    d = plyfail.design(PLY, loads, retention=RETENTION, require=require, angles=ANGLES, max_plies=12,
                       threads=2)
    plies, best = brute_force(loads, require)
    assert (d.status, d.plies, d.proven_below) == ("optimum", plies, plies)
    winner = d.laminates[0]
    assert winner.reserve_factor == pytest.approx(best, rel=1e-7)
    assert winner.carries and len(winner.stack) == plies
    # Every factor listed is the one analyse() gives for that stack, and the
    # governing case, counted from 1 as the console counts it, is the first
    # whose factor is the reserve factor.
    for found in d.laminates:
        for k, load in enumerate(loads):
            r = plyfail.analyse(found.laminate, load)
            assert found.first_ply[k] == r.first_ply_factor and found.ultimate[k] == r.ultimate_factor
        factors = list(found.first_ply if require == "first-ply" else found.ultimate)
        assert found.governing_case == 1 + factors.index(min(factors))
        assert found.reserve_factor == pytest.approx(factors[found.governing_case - 1], rel=1e-7)


@pytest.mark.parametrize("call, error, words", [
    (lambda: plyfail.design(PLY, [{"Nxx": 0}], retention=RETENTION), ValueError, "loads: load case 1 is all zeros"),
    (lambda: plyfail.design(PLY, [], retention=RETENTION), ValueError, "loads: give at least one load case"),
    (lambda: plyfail.design(PLY, [{"Nzz": 1}], retention=RETENTION), ValueError, "'Nzz' is not one of"),
    (lambda: plyfail.design(PLY, [{"Nxx": 1}], retention=RETENTION, angles=[0, 0]), ValueError,
     "angles: 0 is listed twice"),
    (lambda: plyfail.design(PLY, [{"Nxx": 1}], retention=RETENTION, max_run=1), ValueError, "max_run: at least 2"),
    (lambda: plyfail.design(PLY, [{"Nxx": 1}], retention=RETENTION, require="last"), ValueError,
     "require: 'last' is not"),
    (lambda: plyfail.design(PLY, {"Nxx": 1}, retention=RETENTION), TypeError, "loads: give a list"),
])
def test_design_refuses_a_problem_naming_the_argument(call, error, words):
    with pytest.raises(error) as raised:
        call()
    assert words in str(raised.value)


def test_claims_are_the_reports_and_say_nothing_of_other_counts():
    """The module states the same claims as the program; a search of one
    ply count claims nothing about the others."""
    whole = plyfail.design(PLY, LOADS[:1], retention=RETENTION, angles=ANGLES, max_plies=12, threads=2)
    assert whole.fewest_proven and whole.ranking_complete
    assert f"Proven: {whole.plies} plies is the fewest that carries every case." in whole.claims
    one = plyfail.design(PLY, LOADS[:1], retention=RETENTION, angles=ANGLES, plies=whole.plies + 2, threads=2)
    assert one.proven_below is None and not one.fewest_proven
    assert not any("fewer than" in claim for claim in one.claims)
    assert any("nothing is claimed about other ply counts" in claim for claim in one.claims)


def test_practice_rules_and_coupling():
    """Without a moment the listed order of each combination of counts is
    the least coupled one that meets the rules: a balanced stack of pairs
    of +45 and -45 lies them next to each other."""
    d = plyfail.design(PLY, LOADS, retention=RETENTION, angles=ANGLES, balanced=True, pairs=True,
                       surface=[45, -45], disorientation=90, max_plies=16, threads=2)
    assert d.laminates
    for found in d.laminates:
        assert found.stack[0] in (45, -45)
        assert found.coupling_order == "smallest"
        assert 0 <= found.d16_ratio and 0 <= found.d26_ratio
    with pytest.raises(ValueError, match="surface: 30 is not one of the angles"):
        plyfail.design(PLY, LOADS, retention=RETENTION, surface=[30])
