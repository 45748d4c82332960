"""Writes the cases of compare-design.sh: each a short bash script of steps,
run by both builds in an empty directory of its own.

    /usr/bin/python3 bench/design_cases.py SEED DESIGNS LAMINATES MODULE_FILES DIR

A step is `data NAME` (copy the data files of DIR/data/NAME into the run
directory), `run PROGRAM ARG...` (PROGRAM one of design, laminate,
envelope, module: its standard output, error and status are kept, one set
per step) or `run_to FILE PROGRAM ARG...` (the standard output into FILE in
the run directory, as a part is written); any other line is plain bash.

The cases, in DIR/cases/NAME.case:
  bench-*    the design's benchmark problems and their parts merged;
  readme-*   the examples of README.md and the manual, both languages, text
             and --csv;
  invalid-*  command lines and parts that are refused;
  design-*   DESIGNS random design problems;
  laminate-* LAMINATES random plyfail-laminate runs, envelope-* a fifth as
             many random plyfail-envelope runs;
  module-*   MODULE_FILES runs of module_cases.py, ten problems each.
Every choice comes from random.Random(f"{SEED}/{kind}/{index}"), so a
case is the same whatever the counts. With the module plyfail on the
PYTHONPATH it also writes DIR/data/material-K, random materials and
laminates by plyfail.write_data_files.
"""

import os
import random
import shlex
import sys

ANGLE_SETS = [
    [0, 45, -45, 90],
    [0, 30, -30, 90],
    [0, 60, -60],
    [0, 15, -15, 45, -45, 90],
    [0, 90],
    [0, 45, -45],
    [45, -45, 90],
]
CRITERIA = ["max-stress", "tsai-hill", "tsai-wu", "max-strain", "hashin", "puck"]
BOUNDED = {"max-stress", "tsai-hill", "tsai-wu"}  # first-ply searches that rule out partial halves
RESULTANTS = ["Nxx", "Nyy", "Nxy", "Mxx", "Myy", "Mxy"]
# The data directories the shell script makes from examples/*.in (MPa, mm).
EXAMPLE_DATA = ["quasi_isotropic_t300_nxx", "angle_ply_scotchply_nxy", "crossply_t300_nxx_cooling"]
RANDOM_MATERIALS = 6


def number(rng, low, high, digits=1):
    value = round(rng.uniform(low, high), digits)
    return int(value) if digits == 0 else value


def load_text(rng, moments, scale=1.0):
    names = RESULTANTS if moments else RESULTANTS[:3]
    chosen = rng.sample(names, rng.randint(1, 3))
    parts = []
    for name in names:
        if name in chosen:
            magnitude = (20 if name[0] == "M" else 200) * scale
            value = number(rng, -magnitude, magnitude) or 1
            parts.append(f"{name}={value}")
    return ",".join(parts)


def environment(rng):
    options = []
    if rng.random() < 0.4:
        options += ["--stress-free-temperature", str(rng.choice([120, 177])),
                    "--service-temperature", str(rng.choice([-40, 22, 80]))]
    if rng.random() < 0.2:
        options += ["--moisture", str(number(rng, 0.1, 1.0, 2))]
    return options


def criterion(rng, names=CRITERIA):
    name = rng.choice(names)
    options = ["--criterion", name]
    if name == "puck" and rng.random() < 0.5:
        options += ["--puck-slopes", f"{number(rng, 0.2, 0.4, 2)},{number(rng, 0.2, 0.35, 2)}"]
    return name, options


def data_dir(rng):
    if rng.random() < 0.5:
        return rng.choice(EXAMPLE_DATA)
    return f"material-{rng.randrange(RANDOM_MATERIALS)}"


def line(*words):
    return " ".join(shlex.quote(str(w)) for w in words)


def design_problem(rng):
    """One random design problem: its data directory and its arguments."""
    args = []
    moments = rng.random() < 0.5
    plate = rng.random() < 0.25
    cases = rng.randint(1, 3)
    for _ in range(cases):
        if plate:
            # compression, the buckling a plate is checked for
            text = f"Nxx={-number(rng, 1, 40)}" + (f",Nxy={number(rng, -15, 15)}" if rng.random() < 0.5 else "")
        else:
            text = load_text(rng, moments)
        args += ["--load", text]
    name, options = criterion(rng)
    args += options + environment(rng)
    ultimate = rng.random() < 0.3
    if ultimate:
        args += ["--require", "ultimate"]
    if rng.random() < 0.2:
        args += ["--discount", "by-mode"]
    if rng.random() < 0.5:
        args += ["--safety-factor", number(rng, 1.0, 2.0, 2)]
    angles = rng.choice(ANGLE_SETS) if rng.random() < 0.4 else ANGLE_SETS[0]
    if angles != ANGLE_SETS[0] or rng.random() < 0.1:
        args += ["--angles", ",".join(map(str, angles))]
    balanced = rng.random() < 0.5 and all(-a in angles for a in angles)
    if balanced:
        args += ["--balanced"]
    shares = rng.random() < 0.3 and len(angles) <= 4
    if shares:
        args += ["--min-share", rng.choice([5, 10, 12.5, 20][: 6 - len(angles)])]
    if rng.random() < 0.4:
        args += ["--max-run", rng.randint(2, 4)]
    if rng.random() < 0.15:
        args += ["--surface", ",".join(map(str, rng.sample(angles, min(2, len(angles)))))]
    if rng.random() < 0.15:
        args += ["--pairs"]
    if rng.random() < 0.15:
        args += ["--disorientation", rng.choice([30, 45, 60, 90])]
    if rng.random() < 0.15:
        args += ["--max-coupling", number(rng, 0.02, 0.3, 2)]
    bending_stiffness = False
    if rng.random() < 0.15:
        if rng.random() < 0.5:
            args += ["--min-stiffness", f"Ex={number(rng, 10000, 30000, 0)}"]
        else:
            bending_stiffness = True
            args += ["--min-stiffness", f"D11={number(rng, 200, 3000, 0)},Gxy={number(rng, 3000, 15000, 0)}"]
    if plate:
        a = number(rng, 50, 250, 0)
        args += ["--plate", f"{a},{max(1, round(a / rng.uniform(0.3, 3.0)))}"]
    # Every order is a stack of its own with a moment, a plate or a bending
    # stiffness; without a bound each is analysed: the fewer plies.
    orders = moments or plate or bending_stiffness
    by_stack = name not in BOUNDED or ultimate
    limit = 24 if not orders else (12 if plate else 14 if by_stack else 24)
    exhaustive = orders and rng.random() < 0.05
    if exhaustive:
        limit = 10
        args += ["--exhaustive"]
    # with shares, enough plies to give each angle one on each face
    fewest = len(angles) if shares else 2
    if rng.random() < 0.4:
        args += ["--plies", 2 * rng.randint(fewest, limit // 2)]
    else:
        args += ["--max-plies", 2 * rng.randint(max(fewest, limit // 4), limit // 2)]
    top = rng.randint(1, 8) if rng.random() < 0.4 else 5
    if top != 5:
        args += ["--top", top]
    return args, top


def outputs(rng, top):
    """How a problem's answer is given: language, table, LAMINATE."""
    args = ["--lang", rng.choice(["en", "es"])]
    output = rng.random()
    if output < 0.3:
        args += ["--csv", "-"]
    elif output < 0.5:
        args += ["--csv", "design.csv"]
    if rng.random() < 0.2:
        args += ["--write-laminate"]
        if rng.random() < 0.5:
            args += ["--rank", rng.randint(1, top)]
    return args


# One wrong word put into a valid problem: each must be refused the same way.
SPOILERS = [
    ["--plate", "400,30"], ["--plate", "0,100"], ["--plies", "7"], ["--max-plies", "62"],
    ["--load", "Nxx=abc"], ["--load", "Qxx=1"], ["--load", "Nxx=0"], ["--criterion", "von-mises"],
    ["--min-share", "60"], ["--max-run", "1"], ["--angles", "0,0"], ["--angles", "0,95"],
    ["--min-stiffness", "Qx=1"], ["--min-stiffness", "Ex=-5"], ["--min-stiffness", "Ex=1e9"],
    ["--threads", "0"], ["--safety-factor", "0"], ["--stress-free-temperature", "100"],
    ["--puck-slopes", "1.5,0.2"], ["--top", "0"], ["--rank", "2"], ["--part", "4/3"],
    ["--disorientation", "120"], ["--max-coupling", "-1"], ["--time-limit", "-1"], ["--csv", ""],
    ["--discount", "some"], ["--lang", "fr"], ["--material", "3"], ["--surface", "33"],
    ["--load", "Nxx=1e39"], ["--moisture", "nan"],
]


def design_case(rng):
    """A random problem searched once; or twice, on other threads; or once and
    in parts on one thread, merged: those two must give the same bytes."""
    steps = [line("data", data_dir(rng))]
    problem, top = design_problem(rng)
    if rng.random() < 0.08:
        problem += rng.choice(SPOILERS)
    answer = outputs(rng, top)
    threads = rng.sample([1, 2, 3], 2)
    way = rng.random()
    if way < 0.15:
        for count in threads:
            steps.append(line("run", "design", *problem, "--threads", count, *answer))
        steps.append("same_steps")
    elif way < 0.25:
        n = rng.randint(2, 3)
        steps.append(line("run", "design", *problem, "--threads", threads[1], *answer))
        for i in range(1, n + 1):
            steps.append(line("run_to", f"part{i}", "design", *problem, "--threads", 1, "--part", f"{i}/{n}"))
        steps.append(line("run", "design", *problem, "--threads", threads[0], "--merge",
                          *[f"part{i}" for i in range(1, n + 1)], *answer))
        steps.append(line("same_steps", 1, n + 2))
    else:
        steps.append(line("run", "design", *problem, "--threads", threads[0], *answer))
    return steps


def stack_text(rng):
    half = [str(rng.choice([0, 45, -45, 90, 30, -30, 60, -60])) for _ in range(rng.randint(1, 6))]
    if rng.random() < 0.7:
        return "[" + "/".join(half) + "]s"
    return "[" + "/".join(half) + "]"


def laminate_case(rng):
    directory = data_dir(rng)
    steps = [line("data", directory)]
    args = []
    if rng.random() < 0.5:
        args += ["--stack", stack_text(rng)]
        if directory.startswith("material-") and rng.random() < 0.3:
            args += ["--material", rng.choice([1, 2])]
    kind = rng.random()
    if kind < 0.15:
        quantity = rng.choice(["Ex", "Ey", "Gxy", "nuxy", "first-ply"])
        args += ["--carpet", quantity, "-o", "carpet.svg", "--csv", rng.choice(["carpet.csv", "-"])]
        if quantity == "first-ply":
            args += ["--load", load_text(rng, moments=False)]
            args += criterion(rng)[1]
        args += environment(rng)
    elif kind < 0.4:
        args += ["--margins"]
        for _ in range(rng.randint(1, 3)):
            args += ["--load", load_text(rng, moments=True)]
        if rng.random() < 0.5:
            args += ["--safety-factor", number(rng, 1.0, 2.0, 2)]
        if rng.random() < 0.5:
            args += ["--require", rng.choice(["first-ply", "ultimate"])]
        args += criterion_list(rng) + environment(rng)
        if rng.random() < 0.2:
            args += ["--discount", "by-mode"]
    else:
        loaded = rng.random() < 0.8
        if loaded:
            args += ["--load", load_text(rng, moments=True)]
        args += criterion_list(rng) + environment(rng)
        if loaded and rng.random() < 0.3:
            a = number(rng, 80, 500, 0)
            args += ["--plate", f"{a},{max(1, round(a / rng.uniform(0.2, 5.0)))}"]
        if rng.random() < 0.4:
            args += ["--csv", rng.choice(["plies.csv", "-"])]
    args += ["--lang", rng.choice(["en", "es"])]
    if rng.random() < 0.05:
        args += rng.choice([["--plate", "100,2"], ["--criterion", "all,puck"], ["--load", "Nxx=1,Nxx=2"],
                            ["--stack", "[0/45"], ["--carpet", "Qx"], ["--margins"]])
    steps.append(line("run", "laminate", *args))
    return steps


def criterion_list(rng):
    roll = rng.random()
    if roll < 0.3:
        return criterion(rng)[1]
    if roll < 0.45:
        return ["--criterion", "all"]
    names = rng.sample(CRITERIA, rng.randint(2, 4))
    options = ["--criterion", ",".join(names)]
    if "puck" in names and rng.random() < 0.5:
        options += ["--puck-slopes", f"{number(rng, 0.2, 0.4, 2)},{number(rng, 0.2, 0.35, 2)}"]
    return options


def envelope_case(rng):
    steps = [line("data", data_dir(rng))]
    x, y = rng.sample(RESULTANTS, 2)
    args = ["--plane", f"{x},{y}", "--directions", rng.choice([12, 36, 90, 360])]
    args += criterion(rng)[1] + environment(rng)
    if rng.random() < 0.2:
        args += ["--discount", "by-mode"]
    if rng.random() < 0.4:
        for _ in range(rng.randint(1, 2)):
            args += ["--load", f"{x}={number(rng, -200, 200) or 1},{y}={number(rng, -200, 200) or 1}"]
    args += ["--threads", rng.choice([1, 2]), "--lang", rng.choice(["en", "es"])]
    args += ["--csv", rng.choice(["envelope.csv", "-"]), "-o", "envelope.svg"]
    steps.append(line("run", "envelope", *args))
    return steps


BENCH_PROBLEM = ["--balanced", "--max-run", "4"]


def bench_cases():
    cases = {}
    for name in ["max-stress", "tsai-hill", "tsai-wu"]:
        for plies in [24, 28, 32]:
            for output in ["text", "csv"]:
                args = ["--load", "Mxx=1200,Nyy=200", "--criterion", name, *BENCH_PROBLEM, "--plies", plies,
                        "--threads", 2, "--lang", "en"]
                if output == "csv":
                    args += ["--csv", "-"]
                cases[f"bench-{name}-{plies}-{output}"] = [line("data", EXAMPLE_DATA[0]), line("run", "design", *args)]
        args = ["--load", "Mxx=2600,Nyy=200", "--criterion", name, *BENCH_PROBLEM, "--threads", 2]
        cases[f"bench-{name}-fewest"] = [line("data", EXAMPLE_DATA[0]), line("run", "design", *args, "--lang", "en"),
                                         line("run", "design", *args, "--csv", "-")]
    for problem, args in [("plies24", ["--load", "Mxx=1200,Nyy=200", "--plies", 24]),
                          ("fewest", ["--load", "Mxx=2600,Nyy=200"])]:
        for n in [1, 2, 3]:
            args_n = [*args, "--criterion", "max-stress", *BENCH_PROBLEM]
            steps = [line("data", EXAMPLE_DATA[0]), line("run", "design", *args_n, "--threads", 2, "--lang", "en")]
            parts = []
            for i in range(1, n + 1):
                # one thread: a part's text holds its count of analyses
                steps.append(line("run_to", f"part{i}", "design", *args_n, "--threads", 1, "--part", f"{i}/{n}"))
                parts.append(f"part{i}")
            steps.append(line("run", "design", *args_n, "--merge", *parts, "--lang", "en"))
            steps.append(line("same_steps", 1, n + 2))
            steps.append(line("run", "design", *args_n, "--merge", *parts, "--csv", "merged.csv",
                              "--write-laminate"))
            cases[f"bench-parts-{problem}-{n}"] = steps
    return cases


README_DESIGN = [
    ("panel", ["--load", "Nxx=400,Nxy=120", "--load", "Nyy=-150,Nxy=80", "--require", "ultimate",
               "--safety-factor", 1.5, "--balanced", "--min-share", 10, "--max-run", 3,
               "--stress-free-temperature", 177, "--service-temperature", 22, "--top", 2]),
    ("plate", ["--load", "Nxx=-100", "--plate", "200,150", "--balanced", "--min-share", 10, "--top", 1]),
    ("plate-shear", ["--load", "Nxx=-13,Nxy=13", "--plate", "300,150"]),
    ("plate-24", ["--load", "Nxx=-380", "--plate", "200,150", "--threads", 2]),
    ("stiffness", ["--load", "Nxx=400,Nxy=120", "--load", "Nyy=-150,Nxy=80", "--require", "ultimate",
                   "--safety-factor", 1.5, "--balanced", "--min-share", 10, "--max-run", 3,
                   "--min-stiffness", "Ex=60000,D11=3000", "--top", 2]),
    ("bending", ["--load", "Mxx=1200,Nyy=200", "--criterion", "max-stress", "--balanced", "--max-run", 4,
                 "--plies", 24, "--exhaustive", "--threads", 3, "--top", 3]),
    ("rules", ["--load", "Nxx=300,Nxy=100", "--surface", "45,-45", "--pairs", "--disorientation", 45,
               "--max-coupling", 0.05, "--balanced"]),
    ("rules-bending", ["--load", "Mxx=40,Nxy=100", "--surface", "45,-45", "--disorientation", 45, "--balanced",
                       "--max-coupling", 0.2, "--max-plies", 20]),
    ("rank", ["--load", "Nxx=400,Nxy=120", "--balanced", "--top", 3, "--write-laminate", "--rank", 2]),
    ("rank-plies", ["--load", "Nxx=400,Nxy=120", "--plies", 10, "--top", 4, "--write-laminate", "--rank", 3]),
    ("rank-short", ["--load", "Nxx=400,Nxy=120", "--plies", 4, "--top", 3, "--write-laminate", "--rank", 3]),
    ("none-carries", ["--load", "Nxx=4000", "--max-plies", 8]),
]

README_LAMINATE = [
    ("unit", ["--stress-free-temperature", 177, "--service-temperature", 22, "--load", "Nxx=1"]),
    ("all", ["--stress-free-temperature", 177, "--service-temperature", 22, "--load", "Nxx=100,Nxy=50",
             "--criterion", "all", "--csv", "plies.csv"]),
    ("modes", ["--stress-free-temperature", 177, "--service-temperature", 22, "--load", "Nyy=-100,Nxy=30",
               "--criterion", "tsai-wu,max-strain,hashin,puck"]),
    ("margins", ["--margins", "--load", "Nxx=400,Nxy=120", "--load", "Nyy=-200", "--safety-factor", 1.5,
                 "--criterion", "tsai-wu,puck", "--stress-free-temperature", 177, "--service-temperature", 22]),
    ("plate", ["--load", "Nxx=-10,Nxy=5", "--plate", "200,100"]),
    ("cross-ply-plate", ["--stack", "[0/90]2s", "--load", "Nxx=-10", "--plate", "300,200", "--csv", "-"]),
    ("carpet", ["--carpet", "Ex", "--csv", "carpet.csv", "-o", "carpet.svg"]),
    ("carpet-first-ply", ["--carpet", "first-ply", "--load", "Nxx=1", "--stress-free-temperature", 177,
                          "--service-temperature", 22, "-o", "carpet-first-ply.svg"]),
]

README_ENVELOPE = [
    ("cooled", ["--stress-free-temperature", 177, "--service-temperature", 22, "--csv", "envelope.csv"]),
    ("shear", ["--plane", "Nxx,Nxy", "--criterion", "max-stress", "-o", "shear.svg", "--load", "Nxx=200,Nxy=50"]),
    ("bending", ["--plane", "Mxx,Myy", "--directions", 72, "--csv", "-", "-o", "bending.svg"]),
]


def readme_cases():
    cases = {}
    t300 = EXAMPLE_DATA[0]
    for lang in ["en", "es"]:
        for name, args in README_DESIGN:
            for output in ["text", "csv"]:
                csv = ["--csv", "design.csv"] if output == "csv" else []
                cases[f"readme-design-{name}-{lang}-{output}"] = [
                    line("data", t300), line("run", "design", *args, *csv, "--lang", lang)]
        for name, args in README_LAMINATE:
            cases[f"readme-laminate-{name}-{lang}"] = [line("data", t300),
                                                          line("run", "laminate", *args, "--lang", lang)]
        for name, args in README_ENVELOPE:
            cases[f"readme-envelope-{name}-{lang}"] = [line("data", t300),
                                                          line("run", "envelope", *args, "--lang", lang)]
    # the panel written, then reported and drawn as examples/design_t300_panel.sh does
    cooled = ["--stress-free-temperature", 177, "--service-temperature", 22]
    cases["readme-design-panel-written"] = [
        line("data", t300), line("run", "design", *README_DESIGN[0][1], "--write-laminate", "--lang", "en"),
        line("run", "laminate", "--load", "Nxx=400,Nxy=120", *cooled, "--lang", "en"),
        line("run", "envelope", *cooled, "--plane", "Nxx,Nxy", "--csv", "envelope.csv", "-o", "envelope.svg")]
    return cases


def invalid_cases():
    t300 = EXAMPLE_DATA[0]
    problem = ["--load", "Nxx=400,Nxy=120", "--max-plies", 12]
    parts = [line("data", t300)] + [line("run_to", f"part{i}", "design", *problem, "--threads", 1, "--part", f"{i}/2")
                                    for i in (1, 2)]
    merge = line("run", "design", *problem, "--merge", "part1", "part2", "--lang", "en")
    return {
        "invalid-no-data": [line("run", "design", *problem), line("run", "laminate"), line("run", "envelope")],
        "invalid-no-load": [line("data", t300), line("run", "design")],
        "invalid-help": [line("run", "design", "--help"), line("run", "laminate", "--help"),
                         line("run", "envelope", "--help"), line("run", "design", "--version")],
        "invalid-csv-directory": [line("data", t300), "mkdir out.csv",
                                  line("run", "design", *problem, "--csv", "out.csv", "--write-laminate")],
        "invalid-merge-missing": [line("data", t300), line("run", "design", *problem, "--merge", "part9")],
        "invalid-merge-one-part": parts[:2] + [line("run", "design", *problem, "--merge", "part1")],
        "invalid-merge-damaged": parts + ["sed -i '4s/stacks [0-9]*/stacks 999/' part2", merge],
        "invalid-merge-other-problem": parts + [line("run", "design", "--load", "Nxx=401,Nxy=120", "--max-plies", 12,
                                                     "--merge", "part1", "part2")],
        "invalid-merge-twice": parts + [line("run", "design", *problem, "--merge", "part1", "part1")],
        "invalid-part-csv": [line("data", t300), line("run", "design", *problem, "--part", "1/2", "--csv", "-")],
        "invalid-laminate-damaged": [line("data", t300), "sed -i '2s/.*/ 70/' LAMINATE",
                                     line("run", "design", *problem), line("run", "laminate", "--load", "Nxx=1")],
    }


def module_cases(count):
    return {f"module-{k:03d}": [line("run", "module", "module_cases.py", "1", 10 * k, 10, "module.txt")]
            for k in range(count)}


def write_materials(directory):
    """Random materials and laminates, by the module's own writer."""
    import plyfail
    from module_cases import material

    for k in range(RANDOM_MATERIALS):
        rng = random.Random(f"material/{k}")
        materials = [material(rng) for _ in range(1 + k % 2)]
        stack = [(rng.choice(materials), rng.choice([0, 45, -45, 90, 30, -30])) for _ in range(rng.randint(2, 6))]
        laminate = plyfail.Laminate(stack, symmetric=True, materials=materials,
                                    retention=(rng.choice([0.01, 0.1]), 0.01, rng.choice([0.01, 0.2])))
        target = os.path.join(directory, f"material-{k}")
        os.makedirs(target, exist_ok=True)
        plyfail.write_data_files(target, laminate)


def main():
    seed, designs, laminates, module_files, directory = sys.argv[1:6]
    cases = {**bench_cases(), **readme_cases(), **invalid_cases(), **module_cases(int(module_files))}
    for kind, count, make in [("design", int(designs), design_case), ("laminate", int(laminates), laminate_case),
                              ("envelope", max(1, int(laminates) // 5), envelope_case)]:
        for index in range(count):
            cases[f"{kind}-{index:04d}"] = make(random.Random(f"{seed}/{kind}/{index}"))
    os.makedirs(os.path.join(directory, "cases"), exist_ok=True)
    for name, steps in cases.items():
        with open(os.path.join(directory, "cases", name + ".case"), "w") as out:
            out.write("\n".join(steps) + "\n")
    write_materials(os.path.join(directory, "data"))


if __name__ == "__main__":
    main()
