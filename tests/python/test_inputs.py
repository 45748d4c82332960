"""Inputs: bad values raise ValueError or TypeError naming the argument;
a laminate is reused without carrying anything from one analysis to the
next; the data files are read as the programs read them."""

import concurrent.futures
import math

import numpy as np
import pytest

import plyfail

T300 = dict(E11=181000, E22=10300, nu12=0.28, G12=7170, thickness=0.125, tension11=1500,
            compression11=1500, tension22=40, compression22=246, shear12=68, alpha11=0.02e-6,
            alpha22=22.5e-6, beta22=0.006)


def material(**changes):
    return plyfail.Material(**{**T300, **changes})


PLY = material()


def laminate(stack=((PLY, 0), (PLY, 45), (PLY, -45), (PLY, 90)), symmetric=True,
             retention=(0.01, 0.01, 0.01), **others):
    return plyfail.Laminate(list(stack), symmetric=symmetric, retention=retention, **others)


QUASI = laminate()
OTHERS = [material(E11=181000 + k) for k in range(6)]

BAD_INPUTS = [
    # (what, error, words that the message must hold)
    (lambda: material(thickness=-0.125), ValueError, "thickness: -0.125 is not positive"),
    (lambda: material(thickness=0), ValueError, "thickness: 0"),
    (lambda: material(shear12=0), ValueError, "shear12: 0 is not positive"),
    (lambda: material(compression11=-1500), ValueError, "compression11: -1500 is not positive"),
    (lambda: material(E22=math.nan), ValueError, "E22: nan is not a finite number"),
    (lambda: material(E11=1e39), ValueError, "E11: 1e+39 is not a finite number"),
    (lambda: material(E11="stiff"), TypeError, "E11"),
    (lambda: laminate(stack=[(PLY, 0)] * 31), ValueError,
     "stack: 31 plies in the half of a symmetric laminate"),
    (lambda: laminate(stack=[(PLY, 0)] * 61, symmetric=False), ValueError,
     "stack: 61 plies; a laminate has 1 to 60"),
    (lambda: laminate(stack=[]), ValueError, "stack: 0 plies"),
    (lambda: laminate(stack=[(m, 0) for m in OTHERS]), ValueError,
     "stack: more than 5 different materials"),
    (lambda: laminate(stack=[(PLY, 0), (PLY, math.inf)]), ValueError,
     "stack: the angle of ply 2: inf"),
    (lambda: laminate(stack=[(PLY, 0), (0, 45)]), TypeError,
     "stack: ply 2: the first item is not a plyfail.Material"),
    (lambda: laminate(stack=[(PLY, 0), PLY]), TypeError, "stack: ply 2 is not a (Material, angle) pair"),
    (lambda: laminate(stack=[(PLY, "ninety")]), TypeError, "stack: ply 1: the angle: 'ninety' is not a number"),
    (lambda: laminate(retention=(1.0, 1.01, 0.5)), ValueError,
     "retention: the matrix factor 1.01 is not within 0 to 1"),
    (lambda: laminate(retention=(-0.01, 1, 1)), ValueError, "retention: the fibre factor -0.01"),
    (lambda: laminate(retention=(1, 1)), TypeError, "retention: give the three retention factors"),
    # f E11 = 181 < nu12^2 g E22 = 807.5: the failed ply's Q11 would be negative.
    (lambda: laminate(retention=(0.001, 1, 1)), ValueError,
     "retention: with these factors a failed ply of material 1 has a stiffness that is not positive"),
    # Just above that limit its Q12 = nu12 g E22 / (1 - nu12^2 g E22 / (f E11)) far exceeds the intact one.
    (lambda: laminate(retention=(0.005, 1, 1)), ValueError,
     "retention: with these factors a failed ply of material 1 would be stiffer than an intact one (its Q12)"),
    (lambda: laminate(materials=[OTHERS[1]]), ValueError, "stack: ply 1 is of a material not in materials"),
    (lambda: laminate(materials=OTHERS), ValueError, "materials: 6 materials"),
    (lambda: plyfail.analyse(QUASI, {"Nxx": 1.0}, criterion="tsai"), ValueError,
     "criterion: 'tsai' is not one of 'max-stress', 'tsai-hill', 'tsai-wu'"),
    (lambda: plyfail.analyse(QUASI, {"Nzz": 1.0}), ValueError,
     "load: 'Nzz' is not one of Nxx, Nyy, Nxy, Mxx, Myy, Mxy"),
    (lambda: plyfail.analyse(QUASI, {"Nxx": 0.0, "Myy": 0}), ValueError, "load: every resultant is zero"),
    (lambda: plyfail.analyse(QUASI, {}), ValueError, "load: every resultant is zero"),
    (lambda: plyfail.analyse(QUASI, {"Nxx": "one"}), TypeError, "load: Nxx: 'one' is not a number"),
    (lambda: plyfail.analyse(QUASI, {1: 1.0}), TypeError, "load: the key 1 is not a resultant name"),
    (lambda: plyfail.analyse(QUASI, "Nxx"), TypeError, "load: give a mapping"),
    (lambda: plyfail.analyse(QUASI, {"Nxx": math.nan}), ValueError, "load: Nxx: nan"),
    (lambda: plyfail.analyse(QUASI, {"Nxx": 1}, moisture=math.inf), ValueError, "moisture: inf"),
    (lambda: plyfail.analyse([(PLY, 0)], {"Nxx": 1}), TypeError, "laminate"),
    (lambda: plyfail.envelope(QUASI, "Nxx", "Nxx"), ValueError, "y: the two resultants of the plane must differ"),
    (lambda: plyfail.envelope(QUASI, "Nxx", "Qx"), ValueError, "y: 'Qx' is not one of"),
    (lambda: plyfail.envelope(QUASI, directions=0), ValueError, "directions: 0 is not at least 1"),
    (lambda: plyfail.envelope(QUASI, threads=0), ValueError, "threads: 0 is not at least 1"),
]


@pytest.mark.parametrize("call, error, words", BAD_INPUTS, ids=[w for _, _, w in BAD_INPUTS])
def test_bad_input_raises_an_error_naming_the_argument(call, error, words):
    with pytest.raises(error) as raised:
        call()
    assert words in str(raised.value)


def test_limits_themselves_are_accepted():
    # The edges of every range: one ply, 30 plies mirrored, 60 given whole,
    # five materials, retention factors of 0 and 1.
    assert laminate(stack=[(PLY, 0)]).ply_count == 2
    assert laminate(stack=[(PLY, 0)] * 30).ply_count == 60
    assert laminate(stack=[(PLY, 0)] * 60, symmetric=False).ply_count == 60
    five = laminate(stack=[(m, 0) for m in OTHERS[:5]], retention=(0, 1, 0))
    assert len(five.materials) == 5 and five.retention == (0, 1, 0)


def test_a_symmetric_stack_is_mirrored_as_the_dialogue_mirrors_it():
    glass = material(E11=38600)
    lam = laminate(stack=[(PLY, 0), (glass, 45), (PLY, 90)])
    assert [a for _, a in lam.stack] == [0, 45, 90, 90, 45, 0]
    assert [lam.materials.index(m) + 1 for m, _ in lam.stack] == [1, 2, 1, 1, 2, 1]
    assert lam.thickness == np.float32(0.75)


def test_a_sweep_reuses_one_laminate_without_carrying_anything_over():
    # Each analysis starts from the intact laminate: the same result whatever
    # came before it, on whichever thread, and the same as with a laminate
    # built afresh.
    conditions = [dict(load={"Nxx": 1.0}, criterion="tsai-wu", stress_free_temperature=177,
                       service_temperature=22),
                  dict(load={"Mxy": 1.0, "Nyy": -2.0}, criterion="tsai-hill"),
                  dict(load={"Nxy": 1.0}, criterion="max-stress", moisture=0.5)]

    def key(result):
        return (result.load.tobytes(), result.midplane.tobytes(), result.ply.tobytes(), result.ending)

    fresh = [key(plyfail.analyse(laminate(), c.pop("load"), **c)) for c in
             [dict(c) for c in conditions]]
    sweep = [(i, c) for _ in range(5) for i, c in enumerate(conditions)]
    again = [key(plyfail.analyse(QUASI, c["load"], **{k: v for k, v in c.items() if k != "load"}))
             for _, c in sweep]
    assert again == [fresh[i] for i, _ in sweep]
    with concurrent.futures.ThreadPoolExecutor(max_workers=3) as pool:
        threaded = list(pool.map(
            lambda ic: key(plyfail.analyse(QUASI, ic[1]["load"],
                                           **{k: v for k, v in ic[1].items() if k != "load"})), sweep))
    assert threaded == again


def test_read_data_files_names_the_file_that_cannot_be_used(tmp_path):
    with pytest.raises(FileNotFoundError, match="PROPERTY': missing"):
        plyfail.read_data_files(tmp_path)
    (tmp_path / "PROPERTY").write_text("7\r\n")
    with pytest.raises(ValueError, match="PROPERTY': empty, or not a count of 1 to 5 materials"):
        plyfail.read_data_files(str(tmp_path))
    with pytest.raises(TypeError, match="directory"):
        plyfail.read_data_files(7)
