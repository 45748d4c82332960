"""Values that leave an analysis without a meaning raise ValueError naming
the argument and the value, wherever they enter the module: a Material, a
Laminate, the conditions of an analysis, the data files."""

import math

import pytest

import plyfail

T300 = dict(E11=181000, E22=10300, nu12=0.28, G12=7170, thickness=0.125, tension11=1500,
            compression11=1500, tension22=40, compression22=246, shear12=68, alpha11=0.02e-6,
            alpha22=22.5e-6, beta22=0.006)


def material(**changes):
    return plyfail.Material(**{**T300, **changes})


PLY = material()


def quasi(angle=90):
    return plyfail.Laminate([(PLY, 0), (PLY, 45), (PLY, -45), (PLY, angle)], symmetric=True,
                            retention=(0.01, 0.01, 0.01))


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
