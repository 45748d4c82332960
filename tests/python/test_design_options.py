"""design() takes every option of plyfail-design as a keyword, shows them
in its signature, and answers as the program does: the same laminates, the
same reserve factors and the same laminate chosen by rank."""

import csv
import inspect
import io
import os
import pickle
import subprocess
from pathlib import Path

import pytest

import plyfail
from test_inputs import PLY

PLYFAIL_DESIGN = os.environ.get("PLYFAIL_DESIGN_EXE", "plyfail-design")
RETENTION = (0.01, 0.01, 0.01)

# The program's options that concern its files, its report or its command
# line, which a function that returns a Design has no use for; --material
# picks a material of PROPERTY, where design() is given the Material.
NOT_KEYWORDS = {"help", "version", "csv", "write_laminate", "lang", "merge", "material"}
# The program's words that the module spells otherwise.
RENAMED = {"load": "loads"}


def program_options():
    completed = subprocess.run([PLYFAIL_DESIGN, "--help"], capture_output=True, text=True, timeout=60,
                               check=True)
    names = set()
    for line in completed.stdout.splitlines():
        words = line.strip().replace(",", " ").split()
        for word in words[:2]:
            if word.startswith("--"):
                name = word[2:].replace("-", "_")
                names.add(RENAMED.get(name, name))
    return names - NOT_KEYWORDS


def test_every_option_of_the_program_is_a_keyword_in_the_signature():
    parameters = inspect.signature(plyfail.design).parameters
    missing = program_options() - set(parameters)
    assert not missing, f"design() lacks {sorted(missing)}"
    for name in ("plate", "min_stiffness", "exhaustive", "surface", "pairs", "disorientation", "max_coupling",
                 "rank"):
        assert name in parameters and parameters[name].kind is inspect.Parameter.KEYWORD_ONLY
        assert f"\n{name} :" in plyfail.design.__doc__ or f", {name} :" in plyfail.design.__doc__ or \
            f"\n{name}," in plyfail.design.__doc__


def program_rows(directory, arguments):
    command = [PLYFAIL_DESIGN, "-C", str(directory), "--csv", "-", "--threads", "2"] + arguments
    completed = subprocess.run(command, capture_output=True, text=True, timeout=120)
    assert completed.returncode in (0, 3, 4), completed.stderr
    lines = [line for line in completed.stdout.splitlines() if not line.startswith("#")]
    return list(csv.DictReader(io.StringIO("\n".join(lines))))


# (the program's arguments, the same as design()'s keywords)
AT_PAR = [
    (["--load", "Nxx=-80", "--plate", "150,100"], dict(loads=[{"Nxx": -80}], plate=(150, 100))),
    (["--load", "Nxx=300,Nxy=60", "--min-stiffness", "Ex=40000,Gxy=9000", "--balanced"],
     dict(loads=[{"Nxx": 300, "Nxy": 60}], min_stiffness={"Ex": 40000, "Gxy": 9000}, balanced=True)),
    (["--load", "Mxx=30,Nyy=50", "--exhaustive", "--max-plies", "10", "--criterion", "max-stress"],
     dict(loads=[{"Mxx": 30, "Nyy": 50}], exhaustive=True, max_plies=10, criterion="max-stress")),
    (["--load", "Mxx=30", "--surface", "45,-45", "--pairs", "--disorientation", "90", "--max-coupling", "0.5"],
     dict(loads=[{"Mxx": 30}], surface=(45, -45), pairs=True, disorientation=90, max_coupling=0.5)),
]


@pytest.mark.parametrize("arguments, keywords", AT_PAR)
def test_the_module_lists_what_the_program_lists(tmp_path, arguments, keywords):
    plyfail.write_data_files(tmp_path, plyfail.Laminate([(PLY, 0)], symmetric=True, retention=RETENTION))
    rows = program_rows(tmp_path, arguments)
    assert rows
    d = plyfail.design(PLY, retention=RETENTION, threads=2, **keywords)
    assert [found.compact for found in d.laminates] == [row["compact"] for row in rows]
    for found, row in zip(d.laminates, rows):
        assert found.reserve_factor == pytest.approx(float(row["reserve_factor"]), rel=1e-8)
    # The table has the program's columns (a plate's buckling columns with
    # them), also after a round trip through pickle.
    for design in (d, pickle.loads(pickle.dumps(d))):
        frame = design.to_pandas()
        assert list(frame.columns) == list(rows[0].keys())
        assert list(frame["compact"]) == [row["compact"] for row in rows]


def test_rank_chooses_the_laminate_the_program_writes(tmp_path):
    laminate = plyfail.Laminate([(PLY, 0)], symmetric=True, retention=RETENTION)
    plyfail.write_data_files(tmp_path, laminate)
    d = plyfail.design(PLY, [{"Mxx": 40, "Nxx": 100}], retention=RETENTION, plies=8, rank=3)
    assert d.chosen.compact == d.laminates[2].compact
    subprocess.run([PLYFAIL_DESIGN, "-C", str(tmp_path), "--load", "Mxx=40,Nxx=100", "--plies", "8",
                    "--write-laminate", "--rank", "3"], capture_output=True, timeout=120, check=True)
    written = plyfail.read_data_files(tmp_path)
    assert [angle for _, angle in written.stack] == pytest.approx(list(d.chosen.stack))
    # The first is the winner; past `top` there is none to choose.
    assert plyfail.design(PLY, [{"Mxx": 40}], retention=RETENTION).chosen.compact == \
        plyfail.design(PLY, [{"Mxx": 40}], retention=RETENTION).laminates[0].compact
    with pytest.raises(ValueError, match="rank: give K from 1 to top"):
        plyfail.design(PLY, [{"Mxx": 40}], retention=RETENTION, top=2, rank=3)


@pytest.mark.parametrize("keywords, error, words", [
    (dict(plate=(100,)), TypeError, "plate: give the plate's sides as (a, b)"),
    (dict(plate=(100, -5)), ValueError, "plate: b"),
    (dict(min_stiffness={"Ez": 3}), ValueError, "min_stiffness: 'Ez' is not one of"),
    (dict(min_stiffness={"Ex": 0}), ValueError, "min_stiffness: Ex must be positive"),
    (dict(min_stiffness=[1, 2]), TypeError, "min_stiffness: give a mapping"),
    # 60 plies at 0 degrees reach D11 = 6.39e6 N mm: 1e12 is refused before any search.
    (dict(min_stiffness={"D11": 1e12}), ValueError, "min_stiffness: D11 = 1e+12 is beyond every stack"),
    (dict(exhaustive="yes"), TypeError, "exhaustive"),
    (dict(rank=0), ValueError, "rank"),
])
def test_wrong_options_name_the_argument(keywords, error, words):
    with pytest.raises(error) as raised:
        plyfail.design(PLY, [{"Nxx": -50}], retention=RETENTION, **keywords)
    assert words in str(raised.value)
