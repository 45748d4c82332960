"""What the tests of the module share: laminates as plyfail's answer scripts
type them, the programs run on those scripts, and FAILURE.txt read back.

A case is held as the text a user types, so that the module gets, value for
value, the floats that plyfail reads: a real goes through the C library's
strtof, as plyfail's reader converts it.
"""

import ctypes
import dataclasses
import os
import random
import subprocess
from decimal import Decimal, ROUND_HALF_EVEN, ROUND_HALF_UP, localcontext
from pathlib import Path

import pytest

import plyfail

SOURCE_DIR = Path(os.environ.get("PLYFAIL_SOURCE_DIR", Path(__file__).resolve().parents[2]))
PLYFAIL = os.environ.get("PLYFAIL_EXE", "plyfail")
PLYFAIL_ENVELOPE = os.environ.get("PLYFAIL_ENVELOPE_EXE", "plyfail-envelope")

_libc = ctypes.CDLL(None)
_libc.strtof.restype = ctypes.c_float
_libc.strtof.argtypes = [ctypes.c_char_p, ctypes.c_void_p]


def real(text):
    """The float that plyfail reads from `text`."""
    return _libc.strtof(text.encode(), None)


CRITERIA = {1: "max-stress", 2: "tsai-hill", 3: "tsai-wu"}
RESULTANTS = ["Nxx", "Nyy", "Nxy", "Mxx", "Myy", "Mxy"]


@dataclasses.dataclass
class Case:
    """One run of plyfail with everything typed, as texts."""

    materials: list  # per material: 9 property texts (E11 ... BETA22, thickness)
    strengths: list  # per material: 5 texts
    retention: list  # 3 texts
    half: list  # (material number, angle text) of the typed half
    component: int  # 1 to 6
    stress_free: str
    service: str
    moisture: str
    criterion: int  # 1 to 3

    def script(self):
        lines = ["N", str(len(self.materials))]
        for p in self.materials:
            lines += [" ".join(p[0:4]), " ".join(p[4:6]), " ".join(p[6:8]), p[8]]
        lines += ["S", "N"] + [" ".join(s) for s in self.strengths]
        lines += ["S", "N", " ".join(self.retention), "S", "N", str(len(self.half))]
        lines += [f"{m} {a}" for m, a in self.half]
        lines += ["S", str(self.component), self.stress_free, self.service, self.moisture, "S"]
        lines += [str(self.criterion), ""]
        return "\n".join(lines) + "\n"

    def module_materials(self):
        result = []
        for p, s in zip(self.materials, self.strengths):
            p = [real(v) for v in p]
            s = [real(v) for v in s]
            result.append(plyfail.Material(
                E11=p[0], E22=p[1], nu12=p[2], G12=p[3], alpha11=p[4], alpha22=p[5],
                beta11=p[6], beta22=p[7], thickness=p[8], tension11=s[0],
                compression11=s[1], tension22=s[2], compression22=s[3], shear12=s[4]))
        return result

    def laminate(self):
        materials = self.module_materials()
        return plyfail.Laminate([(materials[m - 1], real(a)) for m, a in self.half],
                                symmetric=True, materials=materials,
                                retention=[real(v) for v in self.retention])

    def analyse(self):
        return plyfail.analyse(self.laminate(), {RESULTANTS[self.component - 1]: 1.0},
                               criterion=CRITERIA[self.criterion],
                               stress_free_temperature=real(self.stress_free),
                               service_temperature=real(self.service),
                               moisture=real(self.moisture))


def parse_script(path):
    """A Case from an answer script that types everything (the examples):
    each read takes the first values of its line."""
    lines = iter(Path(path).read_text().splitlines())

    def values(count):
        return next(lines).replace(",", " ").split()[:count]

    def answer():
        return values(1)[0]

    assert answer() == "N"
    count = int(answer())
    materials = []
    for _ in range(count):
        materials.append(values(4) + values(2) + values(2) + values(1))
    assert answer() == "S" and answer() == "N"
    strengths = [values(5) for _ in range(count)]
    assert answer() == "S" and answer() == "N"
    retention = values(3)
    assert answer() == "S" and answer() == "N"
    half = [(int(m), a) for m, a in (values(2) for _ in range(int(answer())))]
    assert answer() == "S"
    component = int(answer())
    stress_free, service, moisture = answer(), answer(), answer()
    assert answer() == "S"
    criterion = int(answer())
    return Case(materials, strengths, retention, half, component, stress_free, service,
                moisture, criterion)


def _number(rng, value):
    """A value as a user types it, in the styles of bench/random_cases.cpp."""
    style = rng.randint(0, 5)
    if style == 0:
        return "%.3E" % value
    if style == 1:
        return "%.9g" % value
    return "%.4g" % value


def random_case(rng):
    """A random laminate with random conditions: 1 to 5 materials, 1 to 30
    plies per half at any angle, any retention factors, resultant and
    criterion."""
    n = rng.randint(1, 5)
    materials, strengths = [], []
    for _ in range(n):
        glass = rng.random() < 0.4
        e11 = rng.uniform(20000, 60000) if glass else rng.uniform(70000, 300000)
        materials.append([_number(rng, v) for v in (
            e11, rng.uniform(3000, 20000), rng.uniform(0.15, 0.4), rng.uniform(2000, 9000),
            rng.uniform(-1.5e-6, 10e-6), rng.uniform(10e-6, 45e-6),
            0.0 if rng.random() < 0.7 else rng.uniform(0.0, 0.002), rng.uniform(0.0, 0.01),
            rng.uniform(0.05, 0.3))])
        strengths.append([_number(rng, v) for v in (
            rng.uniform(400, 2800), rng.uniform(300, 2000), rng.uniform(15, 90),
            rng.uniform(80, 320), rng.uniform(30, 130))])
    # Factors that every material accepts: a matrix factor no larger than
    # the fibre factor keeps a failed ply's stiffness positive and within
    # the intact one's (equal factors typed alike).
    factors = [rng.choice([0.01, 1.0, rng.uniform(0.0, 0.05), rng.uniform(0.0, 1.0)]) for _ in range(3)]
    fibre = _number(rng, factors[0])
    matrix = fibre if factors[1] >= 0.9 * factors[0] else _number(rng, factors[1])
    retention = [fibre, matrix, _number(rng, factors[2])]
    plies = rng.randint(1, 6) if rng.random() < 0.5 else rng.randint(1, 30)
    half = []
    for _ in range(plies):
        angle = rng.choice([15.0 * rng.randint(-6, 6), float(rng.randint(-90, 90)),
                            rng.uniform(-180, 180), 22.5 * rng.randint(-4, 4)])
        half.append((rng.randint(1, n), _number(rng, angle)))
    stress_free = 20.0 if rng.random() < 0.2 else rng.uniform(20, 200)
    service = stress_free if rng.random() < 0.2 else rng.uniform(-70, 150)
    moisture = 0.0 if rng.random() < 0.4 else rng.uniform(0.0, 2.0)
    return Case(materials, strengths, retention, half, rng.randint(1, 6),
                _number(rng, stress_free), _number(rng, service), _number(rng, moisture),
                rng.randint(1, 3))


def random_cases(seed, count):
    rng = random.Random(seed)
    return [random_case(rng) for _ in range(count)]


def run_plyfail(case_script, directory):
    """plyfail on an answer script in `directory`; its console output."""
    completed = subprocess.run([PLYFAIL], input=case_script.encode("latin-1"), cwd=directory,
                               capture_output=True, timeout=60, check=False)
    assert completed.returncode in (0, 3), completed.stderr
    return completed.stdout.decode("latin-1")


@dataclasses.dataclass
class Record:
    load: str
    midplane: list  # six field texts
    ply: str  # "" in a load drop
    angle: str


def failure_records(directory):
    """The data records of FAILURE.txt, as field texts (columns of the
    record layout 1X, E12.6, 3(2X, F9.6), 3(2X, F7.3), 5X, I2, 2X, F4.0)."""
    lines = (Path(directory) / "FAILURE.txt").read_bytes().decode("latin-1").split("\r\n")
    assert lines[-1] == ""
    records = []
    # The title, an empty record, and three records of column header per
    # loaded resultant (plyfail loads one).
    for line in lines[5:-1]:
        fields = [line[13:24], line[24:35], line[35:46], line[46:55], line[55:64], line[64:73]]
        records.append(Record(line[1:13], [f.strip() for f in fields], line[73:80].strip(),
                              line[80:86].strip()))
    return records


def printed(value, digits=None, significant=None):
    """The texts that `value` (a float) may print as with that many decimals
    (or significant digits): rounded to nearest, a tie either way."""
    exact = Decimal(float(value))
    results = set()
    for rounding in (ROUND_HALF_EVEN, ROUND_HALF_UP):
        if significant is not None:
            with localcontext() as context:
                context.prec = significant
                context.rounding = rounding
                results.add(+exact)
        else:
            results.add(exact.quantize(Decimal(1).scaleb(-digits), rounding=rounding))
    return results


def matches(field, value, digits=None, significant=None):
    """Whether a field of FAILURE.txt shows `value`."""
    if set(field) == {"*"}:
        return abs(value) >= 1.0  # too wide for its field
    return Decimal(field) in printed(value, digits, significant)


@pytest.fixture
def quasi_isotropic_case():
    return parse_script(SOURCE_DIR / "examples" / "quasi_isotropic_t300_nxx.in")
