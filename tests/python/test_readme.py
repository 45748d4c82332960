"""The README's Python examples print what the README shows. The first is
the worked run's FAILURE.txt: first-ply failure 46.6775 (plies 4 and 5),
ultimate 359.782 (plies 1 and 8); the second is plyfail-design's panel as the
README shows the program's answer: 18 plies, [0/0/0/90/0/0/0/45/-45]s,
reserve factor 1.09954, governing case 1, first-ply failure 0.348551."""

import re
import subprocess
import sys

from conftest import SOURCE_DIR


def examples():
    readme = (SOURCE_DIR / "README.md").read_text()
    section = readme[readme.index("## Python: import plyfail"):]
    section = section[:section.index("\n## ", 1)]
    return re.findall(r"```python\n(.*?)```\s*```text\n(.*?)```", section, re.S)


def run(code):
    return subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, check=True,
                          timeout=120).stdout


def test_the_readme_python_examples_print_what_the_readme_shows():
    blocks = examples()
    assert len(blocks) == 2
    for code, shown in blocks:
        assert run(code) == shown

    code, shown = blocks[0]
    assert len([line for line in code.splitlines() if not line.startswith(" ")]) == 5
    first, first_plies, ultimate, ultimate_plies = re.match(
        r"(\S+) (\(.*?\)) (\S+) (\(.*?\))", shown).groups()
    assert (round(float(first), 4), first_plies) == (46.6775, "(4, 5)")
    assert (round(float(ultimate), 3), ultimate_plies) == (359.782, "(1, 8)")

    design, report = blocks[1][1].splitlines()
    assert design == "optimum 18 [0/0/0/90/0/0/0/45/-45]s 1.09954 1"
    assert report.split()[-2:] == ["0.3486", "matrix-tension"]  # round(0.348551, 4)
