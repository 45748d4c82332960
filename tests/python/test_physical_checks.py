"""Values that leave an analysis without a meaning raise ValueError naming
the argument and the value, wherever they enter the module: a Material, a
Laminate, the conditions of an analysis, the data files. Values each within
range whose products single precision cannot hold raise ValueError naming
that cause; no result holds an infinity or the criteria's stand-in for "no
failure" (1e20) as a number."""

import math

import numpy as np
import pytest

import plyfail

STRENGTHS = ["tension11", "compression11", "tension22", "compression22", "shear12"]
T300 = dict(E11=181000, E22=10300, nu12=0.28, G12=7170, thickness=0.125, tension11=1500,
            compression11=1500, tension22=40, compression22=246, shear12=68, alpha11=0.02e-6,
            alpha22=22.5e-6, beta22=0.006)


def material(**changes):
    return plyfail.Material(**{**T300, **changes})


PLY = material()


def quasi(angle=90, ply=PLY):
    return plyfail.Laminate([(ply, 0), (ply, 45), (ply, -45), (ply, angle)], symmetric=True,
                            retention=(0.01, 0.01, 0.01))


def design(ply, loads, **conditions):
    return plyfail.design(ply, loads, retention=(0.01, 0.01, 0.01), max_plies=4, time_limit=20, **conditions)


# Strengths of 1e-30 give the Tsai-Wu coefficients 1/(X X') = 1e60; strengths
# of 1e19 under a load of 1e-19 need a factor near 1e38; an expansion of 1e18
# over 1e18 degrees gives strains of 1e36, stresses of 1e40.
TINY = material(**{name: 1e-30 for name in STRENGTHS})
STRONG = material(**{name: 1e19 for name in STRENGTHS})
HOT = dict(alpha22=1e18)
NO_FINITE_FAILURE = "no ply fails at a load factor that single precision holds"


IMPOSSIBLE = [
    # (what, words the message must hold)
    (lambda: material(G12=0), ["G12 = 0 is not positive"]),
    (lambda: material(E11=0), ["E11 = 0 is not positive"]),
    (lambda: material(E22=-10300), ["E22 = -10300 is not positive"]),
    # sqrt(181000 / 10300) = 4.192: 1 - nu12·nu21 = 1 - nu12² E22 / E11 < 0.
    (lambda: material(nu12=4.2), ["nu12 = 4.2", "1 - nu12·nu21 negative", "at most 4.19"]),
    (lambda: material(thickness=-0.125), ["thickness", "-0.125"]),
    (lambda: material(E11=1e38), ["E11", "1e+38", "too large"]),
    (lambda: material(E22=1e38), ["E22", "1e+38", "too large"]),
    (lambda: material(alpha11=1e38), ["alpha11", "1e+38"]),
    (lambda: material(tension22=0), ["tension22", "0 is not positive"]),
    (lambda: quasi(angle=400), ["stack: ply 4", "the angle 400 is not within -360 to 360"]),
    (lambda: plyfail.analyse(quasi(), {"Nxx": 1e38}), ["Nxx", "1e+38", "too large"]),
    (lambda: plyfail.analyse(quasi(), {"Nxx": 1}, stress_free_temperature=1e19, service_temperature=-1e19),
     ["the change of temperature service_temperature - stress_free_temperature = -2e+19"]),
    (lambda: plyfail.analyse(quasi(), {"Nxx": 1}, moisture=1e38), ["moisture", "1e+38"]),
    # Each value within range, their products beyond single precision.
    (lambda: plyfail.analyse(quasi(ply=TINY), {"Nxx": 1}), [NO_FINITE_FAILURE]),
    (lambda: plyfail.analyse(quasi(ply=STRONG), {"Nxx": 1e-19}, criterion="max-stress"), [NO_FINITE_FAILURE]),
    (lambda: plyfail.analyse(quasi(ply=material(**HOT)), {"Nxx": 1}, stress_free_temperature=0,
                             service_temperature=1e18), [NO_FINITE_FAILURE]),
    (lambda: plyfail.laminate_report(quasi(ply=STRONG), load={"Nxx": 1e-19}, criterion="all"),
     ["cannot analyse this laminate", NO_FINITE_FAILURE]),
    (lambda: plyfail.laminate_report(quasi(ply=material(E11=1e19, E22=1e18, G12=1e18, thickness=1e19))),
     ["the laminate stiffness [A B; B D] is beyond single precision"]),
    (lambda: plyfail.laminate_report(quasi(ply=material(**HOT)), stress_free_temperature=0,
                                     service_temperature=1e18), ["a residual stress is beyond single precision"]),
    (lambda: plyfail.envelope(quasi(ply=TINY), directions=8), ["the direction at 0 degrees", NO_FINITE_FAILURE]),
    (lambda: plyfail.envelope(quasi(ply=material(beta22=1e19)), directions=8, moisture=1e19),
     [NO_FINITE_FAILURE]),
    (lambda: design(TINY, [{"Nxx": 1}]), ["loads: load case 1", NO_FINITE_FAILURE]),
    (lambda: design(material(**HOT), [{"Nxx": 1}, {"Nyy": 1}], stress_free_temperature=0,
                    service_temperature=1e18),
     ["loads: load case 1", NO_FINITE_FAILURE]),
]


@pytest.mark.parametrize("call, words", IMPOSSIBLE)
def test_an_impossible_input_raises_value_error_naming_argument_and_value(call, words):
    with pytest.raises(ValueError) as raised:
        call()
    for word in words:
        assert word in str(raised.value)


@pytest.mark.parametrize("file, content, words", [
    ("PROPERTY", "1\n181000 10300 4.2 7170 0 0 0 0 0.125\n", ["PROPERTY", "nu12 = 4.2"]),
    ("PROPERTY", "1\n181000 10300 0.28 7170 0 0 0 0 -0.125\n", ["PROPERTY", "thickness = -0.125"]),
    ("PROPERTY", "1\n-1 10300 0.28 7170 0 0 0 0 0.125\n", ["PROPERTY", "E11 = -1"]),
    ("FSTRS", "1\n1500 1500 0 246 68\n", ["FSTRS", "SIG22+ = 0"]),
    ("LAMINATE", "Y\n2\n1 400\n1 400\n", ["LAMINATE", "400"]),
])
def test_read_data_files_refuses_the_file_that_holds_it(tmp_path, file, content, words):
    files = {"PROPERTY": "1\n181000 10300 0.28 7170 0 0 0 0 0.125\n", "FSTRS": "1\n1500 1500 40 246 68\n",
             "REDUCE": "0.01 0.01 0.01\n", "LAMINATE": "Y\n2\n1 0\n1 0\n", file: content}
    for name, text in files.items():
        (tmp_path / name).write_text(text)
    with pytest.raises(ValueError) as raised:
        plyfail.read_data_files(tmp_path)
    for word in words:
        assert word in str(raised.value)
    assert "REDUCE" not in str(raised.value)


# The module's marker of a value that is absent (no failure under load, a
# load drop) is NaN; these values are never absent where they are given.
NEVER_ABSENT = {"midplane", "load", "z", "A", "B", "D", "abd", "abd_inverse", "in_plane", "flexural",
                "thermal_expansion", "moisture_expansion", "thermal_resultants", "moisture_resultants",
                "residual_stress", "unit_midplane", "unit_stress_xy", "unit_stress_12", "residual_index",
                "x_reference", "y_reference", "reserve_factor"}
# Load factors and strength ratios: below the no-failure stand-in. (Other
# numbers may be larger: strains under moduli of 1e-30, say.)
FACTORS = {"load_factor", "first_ply_factor", "ultimate_factor", "first_factor", "last_factor", "factor",
           "face_factor", "strength_ratio", "face_strength_ratio", "first_ply", "ultimate", "reserve_factor"}


def meaningless_numbers(value, name="result"):
    """The paths of the numbers reachable from `value` that mean nothing:
    infinities, factors at the no-failure stand-in and beyond, NaN where
    nothing is absent."""
    if isinstance(value, np.ndarray) and value.dtype.kind != "f":
        return []
    if isinstance(value, (float, np.floating, np.ndarray)):
        numbers = np.asarray(value, dtype=float).ravel()
        last = name.split(".")[-1]
        bad = np.isinf(numbers)
        if last in FACTORS:
            bad |= np.abs(np.nan_to_num(numbers)) >= 1e20
        if last in NEVER_ABSENT:
            bad |= np.isnan(numbers)
        return [name] if bad.any() else []
    if isinstance(value, dict):
        items = value.items()
    elif isinstance(value, (list, tuple)):
        items = enumerate(value)
    elif type(value).__module__ == "plyfail":
        items = [(a, getattr(value, a)) for a in dir(value)
                 if not a.startswith("_") and not callable(getattr(value, a))]
    else:
        return []
    found = []
    for key, item in items:
        label = f"{name}.{key}" if isinstance(key, str) else name
        found += meaningless_numbers(item, label)
    return found


TINY_MODULI = material(E11=1e-30, E22=1e-31, G12=1e-30)
EDGES = [
    # Huge and tiny loads, temperatures and moisture, moduli: each answered
    # or refused, never answered with a number that means nothing.
    lambda: plyfail.analyse(quasi(), {"Nxx": 1e19}),
    lambda: plyfail.analyse(quasi(), {"Mxy": 1.8e19}, criterion="tsai-hill"),
    lambda: plyfail.analyse(quasi(), {"Nxx": 1e-30}, criterion="max-stress"),
    lambda: plyfail.analyse(quasi(), {"Nxx": 1}, stress_free_temperature=9e18, service_temperature=-9e18),
    lambda: plyfail.analyse(quasi(), {"Nxx": 1}, moisture=1.8e19),
    lambda: plyfail.analyse(quasi(ply=TINY), {"Nxx": 1}, criterion="max-stress"),
    lambda: plyfail.analyse(quasi(ply=TINY_MODULI), {"Nxx": 1}),
    lambda: plyfail.laminate_report(quasi(), load={"Nxx": 1e19}, criterion="all"),
    lambda: plyfail.laminate_report(quasi(), load={"Mxy": 1.8e19}, criterion="all"),
    lambda: plyfail.laminate_report(quasi(), load={"Nxx": 1e-30}, criterion="all"),
    lambda: plyfail.laminate_report(quasi(), load={"Nxx": 1}, moisture=1.8e19, criterion="all"),
    lambda: plyfail.laminate_report(quasi(ply=TINY), load={"Nxx": 1}, criterion="max-stress"),
    lambda: plyfail.laminate_report(quasi(ply=TINY_MODULI), load={"Nxx": 1}, criterion="all"),
    lambda: plyfail.envelope(quasi(), directions=8, moisture=1.8e19),
    lambda: plyfail.envelope(quasi(), directions=8, stress_free_temperature=9e18, service_temperature=-9e18),
    lambda: plyfail.envelope(quasi(), "Mxx", "Mxy", directions=8),
    lambda: plyfail.envelope(quasi(ply=TINY_MODULI), directions=8),
    lambda: design(PLY, [{"Nxx": 1e19}]),
    lambda: design(PLY, [{"Nxx": 1e-30}]),
    lambda: design(PLY, [{"Nxx": 1}], moisture=1.8e19),
    lambda: design(PLY, [{"Nxx": 1, "Nyy": 1e19, "Mxy": 1e19}], criterion="tsai-hill"),
    lambda: design(TINY_MODULI, [{"Nxx": 1}]),
]


@pytest.mark.parametrize("call", EDGES)
def test_an_input_at_the_edge_is_answered_with_meaningful_numbers_or_refused(call):
    try:
        result = call()
    except ValueError as refusal:
        assert "single precision" in str(refusal)
        return
    assert meaningless_numbers(result) == []
    if isinstance(result, plyfail.Analysis) and result.under_load.any():
        assert math.isfinite(result.first_ply_factor) and math.isfinite(result.ultimate_factor)
