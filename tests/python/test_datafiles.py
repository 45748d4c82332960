"""write_data_files() writes the four files as plyfail's dialogue saves them;
read_data_files() reads them as the programs read them."""

import os
import stat

import pytest

import plyfail
from conftest import SOURCE_DIR, failure_records, matches, parse_script, random_cases, run_plyfail

EXAMPLES = sorted((SOURCE_DIR / "examples").glob("*.in"))
FILES = ("PROPERTY", "FSTRS", "REDUCE", "LAMINATE")
CASES = [parse_script(e) for e in EXAMPLES] + random_cases(7, 12)
IDS = [e.stem for e in EXAMPLES] + [f"random-{n}" for n in range(12)]


@pytest.mark.parametrize("case", CASES, ids=IDS)
def test_write_data_files_writes_the_bytes_that_plyfail_saves(case, tmp_path):
    typed, written = tmp_path / "typed", tmp_path / "module"
    typed.mkdir()
    written.mkdir()
    run_plyfail(case.script(), typed)
    plyfail.write_data_files(written, case.laminate())
    for name in FILES:
        assert (written / name).read_bytes() == (typed / name).read_bytes(), name


def test_plyfail_analyses_what_write_data_files_wrote(quasi_isotropic_case, tmp_path):
    # plyfail answering "S" to every file (and confirming) takes the laminate
    # that the module wrote; its history is the module's analysis of the
    # laminate read back from those files.
    plyfail.write_data_files(str(tmp_path), quasi_isotropic_case.laminate())
    run_plyfail("S\nS\nS\nS\nS\nS\nS\nS\n1\n177\n22\n0\nS\n3\n\n", tmp_path)
    result = plyfail.analyse(plyfail.read_data_files(tmp_path), {"Nxx": 1.0},
                             stress_free_temperature=177, service_temperature=22)
    records = failure_records(tmp_path)
    assert len(records) == len(result)
    for row, record in enumerate(records):
        assert matches(record.load, result.load[row], significant=6)
        assert (int(record.ply) if record.ply else 0) == result.ply[row]


def test_a_save_that_cannot_be_made_raises_and_leaves_the_old_file(quasi_isotropic_case, tmp_path):
    with pytest.raises(OSError, match="PROPERTY"):
        plyfail.write_data_files(tmp_path / "missing", quasi_isotropic_case.laminate())
    if os.geteuid() == 0:
        pytest.skip("root writes into a read-only directory")
    (tmp_path / "PROPERTY").write_bytes(b"old")
    tmp_path.chmod(stat.S_IRUSR | stat.S_IXUSR)
    try:
        with pytest.raises(OSError, match="PROPERTY"):
            plyfail.write_data_files(tmp_path, quasi_isotropic_case.laminate())
    finally:
        tmp_path.chmod(stat.S_IRWXU)
    assert (tmp_path / "PROPERTY").read_bytes() == b"old"
