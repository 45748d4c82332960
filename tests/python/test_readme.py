"""The README's Python example prints what the README shows, and that is the
worked run's FAILURE.txt: first-ply failure 46.6775 (plies 4 and 5),
ultimate 359.782 (plies 1 and 8)."""

import re
import subprocess
import sys

from conftest import SOURCE_DIR


def test_the_readme_python_example_prints_what_the_readme_shows():
    readme = (SOURCE_DIR / "README.md").read_text()
    section = readme[readme.index("## Python: import plyfail"):]
    code, shown = re.search(r"```python\n(.*?)```\s*```text\n(.*?)```", section, re.S).groups()
    assert len([line for line in code.splitlines() if not line.startswith(" ")]) == 5
    printed = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, check=True,
                             timeout=60).stdout
    assert printed == shown
    first, first_plies, ultimate, ultimate_plies = re.match(
        r"(\S+) (\(.*?\)) (\S+) (\(.*?\))", printed).groups()
    assert (round(float(first), 4), first_plies) == (46.6775, "(4, 5)")
    assert (round(float(ultimate), 3), ultimate_plies) == (359.782, "(1, 8)")
