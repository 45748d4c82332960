"""design(..., part=(i, n)) and merge_design(): a search spread over parts
gives what one search gives; and the Dask example runs its parts on a local
cluster of two workers."""

import os
import subprocess
import sys

import pytest

import plyfail
from conftest import SOURCE_DIR
from test_inputs import PLY

OPTIONS = dict(retention=(0.01, 0.01, 0.01), criterion="max-stress", balanced=True, max_run=3, top=4)
LOADS = [{"Mxx": 150, "Nyy": 60}]


def summary(d):
    return (d.status, d.plies, d.proven_below, d.stacks, d.claims,
            [(f.stack, f.reserve_factor, list(f.first_ply)) for f in d.laminates])


@pytest.mark.parametrize("plies", [None, 12])
def test_merged_parts_are_one_search(plies):
    one = plyfail.design(PLY, LOADS, plies=plies, max_plies=16, threads=2, **OPTIONS)
    for n in (1, 2, 3):
        parts = [plyfail.design(PLY, LOADS, plies=plies, max_plies=16, part=(i, n), **OPTIONS)
                 for i in range(1, n + 1)]
        assert all(isinstance(p, str) and p.startswith("plyfail-design part 2\n") for p in parts)
        merged = plyfail.merge_design(parts[::-1], PLY, LOADS, plies=plies, max_plies=16, **OPTIONS)
        assert summary(merged) == summary(one)


def test_parts_that_are_not_one_search_are_refused():
    parts = [plyfail.design(PLY, LOADS, plies=12, part=(i, 2), **OPTIONS) for i in (1, 2)]
    with pytest.raises(ValueError, match="part 2/2 is missing"):
        plyfail.merge_design(parts[:1], PLY, LOADS, plies=12, **OPTIONS)
    with pytest.raises(ValueError, match="another problem"):
        plyfail.merge_design(parts, PLY, [{"Mxx": 151, "Nyy": 60}], plies=12, **OPTIONS)
    with pytest.raises(ValueError, match="parts: part 1: line 1: not a part"):
        plyfail.merge_design(["hello\n"], PLY, LOADS, plies=12, **OPTIONS)
    with pytest.raises(TypeError, match="parts: part 1 is not the text of a part"):
        plyfail.merge_design([b"x"], PLY, LOADS, plies=12, **OPTIONS)
    for part in [(0, 2), (3, 2)]:
        with pytest.raises(ValueError, match=r"part: give \(i, n\)"):
            plyfail.design(PLY, LOADS, plies=12, part=part, **OPTIONS)
    with pytest.raises(TypeError, match=r"part: give \(i, n\)"):
        plyfail.design(PLY, LOADS, plies=12, part="1/2", **OPTIONS)


def test_dask_example_runs_its_parts_on_two_workers():
    run = subprocess.run(
        [sys.executable, str(SOURCE_DIR / "examples" / "design_on_dask.py"), "--workers", "2", "--parts", "3",
         "--plies", "16", "--check"],
        capture_output=True, text=True, timeout=300, env=dict(os.environ))
    assert run.returncode == 0, run.stderr
    assert "3 parts on 2 workers: ranked" in run.stdout
    assert "the same as one search" in run.stdout


def test_a_forged_part_is_refused_and_none_of_it_listed():
    parts = [plyfail.design(PLY, LOADS, plies=12, part=(i, 2), **OPTIONS) for i in (1, 2)]
    forged = parts[0].replace("entry 0x", "entry 0x2", 1)
    with pytest.raises(ValueError, match=r"parts: part 1: line \d+: the checksum does not match"):
        plyfail.merge_design([forged, parts[1]], PLY, LOADS, plies=12, **OPTIONS)
