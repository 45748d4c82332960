"""Calls as a Python user makes them: a wrong type, a missing or an unknown
keyword raise TypeError naming the argument; help() and inspect show each
callable's real signature and the type of every parameter; a Python without
NumPy fails at the import, naming NumPy."""

import doctest
import inspect
import os
import pydoc
import re
import subprocess
import sys

import numpy as np
import pytest

import plyfail

T300 = dict(E11=181000, E22=10300, nu12=0.28, G12=7170, thickness=0.125, tension11=1500,
            compression11=1500, tension22=40, compression22=246, shear12=68)
PLY = plyfail.Material(**T300)
LAMINATE = plyfail.Laminate([(PLY, 0), (PLY, 90)], symmetric=True, retention=(1, 0.01, 0.01))
DESIGN = dict(retention=(1, 0.01, 0.01), time_limit=5)


def without(mapping, key):
    return {k: v for k, v in mapping.items() if k != key}


CALLS = [
    # (call, words that the TypeError must hold)
    # A value of the wrong type, named with the value.
    (lambda: plyfail.Material(**{**T300, "E11": "stiff"}), "E11: 'stiff' is not a number"),
    (lambda: plyfail.Material(**{**T300, "nu12": None}), "nu12: None is not a number"),
    (lambda: plyfail.Material(**T300, alpha22=[1e-6]), "alpha22: [1e-06] is not a number"),
    (lambda: plyfail.Laminate([(PLY, 0)], retention=(1, 1, 1), symmetric="yes"),
     "symmetric: 'yes' is not True or False"),
    (lambda: plyfail.Laminate([(PLY, 0)], retention=(1, "a", 1)), "retention: 'a' is not a number"),
    (lambda: plyfail.analyse(LAMINATE, {"Nxx": 1}, criterion=3), "criterion: 3 is not a str"),
    (lambda: plyfail.analyse(LAMINATE, {"Nxx": 1}, moisture="dry"), "moisture: 'dry' is not a number"),
    (lambda: plyfail.envelope(LAMINATE, directions=36.0), "directions: 36.0 is not a whole number"),
    (lambda: plyfail.envelope(LAMINATE, x=1), "x: 1 is not a str"),
    (lambda: plyfail.envelope("laminate"), "laminate: give a plyfail.Laminate, not str"),
    (lambda: plyfail.design(PLY, [{"Nxx": 100}], **DESIGN, top="all"), "top: 'all' is not a whole number"),
    (lambda: plyfail.design(PLY, [{"Nxx": 100}], **DESIGN, max_run=2.5), "max_run: 2.5 is not a whole number"),
    (lambda: plyfail.design(PLY, [{"Nxx": 100}], **DESIGN, balanced=1), "balanced: 1 is not True or False"),
    (lambda: plyfail.design(PLY, [{"Nxx": 100}], **DESIGN, angles="0,90"), "angles: give a sequence"),
    (lambda: plyfail.design(T300, [{"Nxx": 100}], **DESIGN), "material: give a plyfail.Material, not dict"),
    (lambda: plyfail.write_data_files(".", PLY), "laminate: give a plyfail.Laminate, not plyfail.Material"),
    (lambda: plyfail.read_data_files(None), "directory: give a str or an os.PathLike, not NoneType"),
    # A required argument left out.
    (lambda: plyfail.Material(**without(T300, "G12")), "Material() missing required argument 'G12'"),
    (lambda: plyfail.Laminate([(PLY, 0)]), "Laminate() missing required argument 'retention'"),
    (lambda: plyfail.Laminate(retention=(1, 1, 1)), "Laminate() missing required argument 'stack'"),
    (lambda: plyfail.analyse(LAMINATE), "analyse() missing required argument 'load'"),
    (lambda: plyfail.envelope(), "envelope() missing required argument 'laminate'"),
    (lambda: plyfail.design(PLY, [{"Nxx": 100}]), "design() missing required argument 'retention'"),
    (lambda: plyfail.write_data_files("."), "write_data_files() missing required argument 'laminate'"),
    # A keyword the callable does not take, misspelt or from another one.
    (lambda: plyfail.Material(**T300, E33=1), "Material() got an unexpected keyword argument 'E33'"),
    (lambda: plyfail.Laminate([(PLY, 0)], retention=(1, 1, 1), symetric=True),
     "Laminate() got an unexpected keyword argument 'symetric'"),
    (lambda: plyfail.analyse(LAMINATE, {"Nxx": 1}, directions=3),
     "analyse() got an unexpected keyword argument 'directions'"),
    (lambda: plyfail.envelope(LAMINATE, direction=3), "envelope() got an unexpected keyword argument 'direction'"),
    (lambda: plyfail.design(PLY, [{"Nxx": 100}], **DESIGN, safety=1.5),
     "design() got an unexpected keyword argument 'safety'"),
    (lambda: plyfail.read_data_files(path="."), "read_data_files() got an unexpected keyword argument 'path'"),
    # Positions and repeats.
    (lambda: plyfail.Material(181000, 10300), "Material() takes 0 positional arguments but 2 were given"),
    (lambda: plyfail.Laminate([(PLY, 0)], (1, 1, 1)), "Laminate() takes 1 positional argument (stack)"),
    (lambda: plyfail.analyse(LAMINATE, {"Nxx": 1}, "tsai-wu"),
     "analyse() takes 2 positional arguments (laminate, load) but 3 were given"),
    (lambda: plyfail.envelope(LAMINATE, "Nxx", laminate=LAMINATE),
     "envelope() got multiple values for argument 'laminate'"),
]


@pytest.mark.parametrize("call, words", CALLS, ids=[w for _, w in CALLS])
def test_a_wrong_call_raises_type_error_naming_the_argument(call, words):
    with pytest.raises(TypeError) as raised:
        call()
    assert words in str(raised.value)
    assert "incompatible" not in str(raised.value)


def test_numbers_of_numpy_and_the_standard_library_are_taken():
    # As a Python function takes them: NumPy scalars, ints for floats, bools
    # of either kind.
    ply = plyfail.Material(**{**T300, "E11": np.float32(181000), "E22": np.int64(10300)})
    assert ply == PLY
    lam = plyfail.Laminate([(ply, np.float64(0)), (ply, 90)], symmetric=np.bool_(True),
                           retention=np.array([1, 0.01, 0.01]))
    assert lam.ply_count == 4
    assert len(plyfail.envelope(lam, directions=np.int32(4), threads=np.int8(1))) == 4


PUBLIC = [plyfail.Material, plyfail.Laminate, plyfail.analyse, plyfail.envelope, plyfail.design,
          plyfail.read_data_files, plyfail.write_data_files, plyfail.laminate_report, plyfail.margins,
          plyfail.carpet]


@pytest.mark.parametrize("callable_", PUBLIC, ids=lambda c: c.__name__)
def test_help_shows_the_signature_and_the_type_of_every_parameter(callable_):
    parameters = inspect.signature(callable_).parameters
    assert "args" not in parameters and "kwargs" not in parameters
    text = callable_.__doc__
    documented = set()
    for names, _ in re.findall(r"^([A-Za-z_][\w, ]*) : (.+)$", text, re.M):
        documented.update(name.strip() for name in names.split(","))
    assert set(parameters) <= documented


def test_help_names_no_binding_types():
    text = pydoc.render_doc(plyfail, renderer=pydoc.plaintext)
    assert "handle" not in text
    assert "incompatible" not in text


@pytest.mark.parametrize("hide", [
    "sys.modules['numpy'] = None",  # as if NumPy were not installed
    "sys.path[:] = [p for p in sys.path if not os.path.isdir(os.path.join(p, 'numpy'))]",
])
def test_a_python_without_numpy_fails_at_the_import_naming_numpy(hide):
    code = f"import os, sys\n{hide}\nimport plyfail\n"
    completed = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, timeout=60,
                               env={**os.environ, "PYTHONPATH": os.path.dirname(plyfail.__file__)})
    assert completed.returncode != 0
    last = completed.stderr.strip().splitlines()[-1]
    assert last.startswith("ImportError: plyfail needs NumPy")
    assert "built for " + sys.executable in last  # the tests run under that interpreter


def test_the_examples_of_help_give_what_they_show():
    # In the order of help(plyfail), each using the names the earlier ones
    # define (t300, quasi); the data-file examples need a directory and are
    # left out.
    names = {"plyfail": plyfail}
    runner = doctest.DocTestRunner(optionflags=doctest.NORMALIZE_WHITESPACE)
    finder = doctest.DocTestFinder(recurse=False)
    for item in [plyfail, plyfail.Material, plyfail.Laminate, plyfail.analyse, plyfail.envelope,
                 plyfail.design, plyfail.laminate_report, plyfail.Analysis.to_pandas, plyfail.Envelope.to_pandas,
                 plyfail.Design.to_pandas, plyfail.LaminateReport.to_pandas,
                 plyfail.margins, plyfail.carpet, plyfail.Carpet.to_pandas]:
        for test in finder.find(item, item.__name__, globs=names):
            test.globs = names
            runner.run(test, clear_globs=False)
    results = runner.summarize(verbose=False)
    assert results.attempted > 0 and results.failed == 0
