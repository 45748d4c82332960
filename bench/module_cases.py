"""Writes what the module plyfail returns for a seeded set of random inputs,
so that two builds of it can be compared byte for byte (compare-design.sh).

    /usr/bin/python3 bench/module_cases.py SEED FIRST COUNT OUTPUT

Problems FIRST to FIRST + COUNT - 1 of the seed, each drawn from its own
random.Random(f"{SEED}/{index}") so that any slice of them is the same
problems: per problem a material and a laminate, then design() (a small
search, a part of it and the merge of its parts), laminate_report(),
margins(), buckling(), envelope() and carpet(). Of every result: its repr,
every public attribute (floats as repr, arrays as dtype, shape and a hash
of their bytes, nested objects walked the same way), to_pandas().to_csv()
and whether the result compares equal (and describes the same) after a
pickle round trip. A call
that raises writes its exception's type and message instead.

Left out: Design.seconds, the search's wall time, and Design.analyses of a
search on more than one thread (both kept with PLYFAIL_UNMASKED=1). Parts are searched on one thread, since a
part's text holds its count of analyses.
"""

import hashlib
import os
import pickle
import random
import sys

import plyfail

# Attributes that legitimately differ from run to run of the same build: the
# search's wall time, and how many analyses it ran when threads share it (a
# thread may analyse a stack that another's result would have ruled out).
# PLYFAIL_UNMASKED=1 leaves them in, to see them vary.
UNMASKED = bool(os.environ.get("PLYFAIL_UNMASKED"))
VARYING = set() if UNMASKED else {("Design", "seconds")}
VARYING_SHARED = set() if UNMASKED else VARYING | {("Design", "analyses")}


def describe(value, varying=frozenset(), depth=0):
    """The value as text: exact for numbers, a hash for arrays."""
    if depth > 6:
        return "..."
    if isinstance(value, float):
        return repr(value)
    if isinstance(value, (bool, int, str, type(None))):
        return repr(value)
    if hasattr(value, "tobytes") and hasattr(value, "dtype"):
        digest = hashlib.sha256(value.tobytes()).hexdigest()[:24]
        return f"array {value.dtype} {value.shape} {digest}"
    if isinstance(value, (list, tuple)):
        inner = ", ".join(describe(item, varying, depth + 1) for item in value)
        return f"[{inner}]" if isinstance(value, list) else f"({inner})"
    if isinstance(value, dict):
        inner = ", ".join(f"{describe(k)}: {describe(v, varying, depth + 1)}" for k, v in value.items())
        return "{" + inner + "}"
    kind = type(value).__name__
    lines = [repr(value)]
    for name in sorted(n for n in dir(value) if not n.startswith("_")):
        if (kind, name) in varying:
            continue
        attribute = getattr(value, name)
        if callable(attribute):
            continue
        lines.append(f"{'  ' * (depth + 1)}{kind}.{name} = {describe(attribute, varying, depth + 1)}")
    return "\n".join(lines)


def record(out, title, call, arguments="", varying=VARYING):
    """Writes one call's result but its varying attributes, its table and its
    pickle round trip."""
    out.write(f"== {title} {arguments}\n")
    out.flush()
    try:
        result = call()
    except Exception as error:  # the error's words are part of what is compared
        out.write(f"raises {type(error).__name__}: {error}\n")
        return None
    out.write(describe(result, varying) + "\n")
    if hasattr(result, "to_pandas"):
        out.write(result.to_pandas().to_csv())
    try:
        back = pickle.loads(pickle.dumps(result))
        # == as the module defines it (NaN fields make a list of dicts unequal), and the text
        same_text = describe(back, varying) == describe(result, varying)
        out.write(f"pickle round trip: ==: {back == result}, same text: {same_text}\n")
    except Exception as error:
        out.write(f"pickle raises {type(error).__name__}: {error}\n")
    return result


def rounded(rng, low, high, digits=1):
    return round(rng.uniform(low, high), digits)


def material(rng):
    """A random ply material, carbon or glass (MPa, mm)."""
    carbon = rng.random() < 0.5
    e11 = rounded(rng, 120000, 200000, 0) if carbon else rounded(rng, 30000, 50000, 0)
    return plyfail.Material(
        E11=e11, E22=rounded(rng, 7000, 12000, 0), nu12=rounded(rng, 0.2, 0.35, 2),
        G12=rounded(rng, 3500, 7500, 0), thickness=rng.choice([0.125, 0.15, 0.25]),
        tension11=rounded(rng, 900, 2000, 0), compression11=rounded(rng, 600, 1600, 0),
        tension22=rounded(rng, 25, 60, 0), compression22=rounded(rng, 100, 250, 0),
        shear12=rounded(rng, 40, 90, 0), alpha11=rng.choice([0.0, 0.02e-6, 6e-6]),
        alpha22=rng.choice([0.0, 22.5e-6, 30e-6]), beta22=rng.choice([0.0, 0.006]))


def load(rng, moments=True, magnitude=300.0):
    names = ["Nxx", "Nyy", "Nxy"] + (["Mxx", "Myy", "Mxy"] if moments else [])
    chosen = rng.sample(names, rng.randint(1, min(3, len(names))))
    return {n: rounded(rng, -magnitude, magnitude) / (4 if n[0] == "M" else 1) or 1.0 for n in chosen}


def environment(rng):
    if rng.random() < 0.5:
        return {}
    env = {"stress_free_temperature": float(rng.choice([120, 177])),
           "service_temperature": float(rng.choice([-40, 22, 80]))}
    if rng.random() < 0.4:
        env["moisture"] = rounded(rng, 0.1, 1.0, 2)
    return env


def criterion_options(rng):
    criterion = rng.choice(["max-stress", "tsai-hill", "tsai-wu", "max-strain", "hashin", "puck"])
    options = {"criterion": criterion}
    if criterion == "puck" and rng.random() < 0.5:
        options["puck_slopes"] = (rounded(rng, 0.2, 0.4, 2), rounded(rng, 0.2, 0.35, 2))
    return options


def problem(out, seed, index):
    rng = random.Random(f"{seed}/{index}")
    out.write(f"#### problem {index}\n")
    mat = material(rng)
    retention = (rng.choice([0.01, 0.1]), rng.choice([0.01, 0.1]), rng.choice([0.01, 0.1]))
    half = [rng.choice([0, 45, -45, 90, 30, -30]) for _ in range(rng.randint(1, 5))]
    laminate = record(out, "Laminate", lambda: plyfail.Laminate(
        [(mat, a) for a in half], symmetric=rng.random() < 0.8, retention=retention))
    env = environment(rng)
    crit = criterion_options(rng)

    in_plane = rng.random() < 0.5
    loads = [load(rng, moments=not in_plane, magnitude=400.0) for _ in range(rng.randint(1, 2))]
    search = dict(retention=retention, threads=rng.choice([1, 2]), max_plies=rng.choice([8, 10, 12, 14]),
                  balanced=rng.random() < 0.5, top=rng.randint(1, 4), **env, **crit)
    if rng.random() < 0.3:
        search["require"] = "ultimate"
    if rng.random() < 0.3:
        search["safety_factor"] = rounded(rng, 1.0, 2.0, 2)
    if rng.random() < 0.2:
        # a plate's every stack is a buckling solve: a few plies only
        search["plate"] = (rounded(rng, 100, 400, 0), rounded(rng, 100, 300, 0))
        search["max_plies"] = 8
        # under tension a thin plate's buckling factor converges slowly
        loads = [{"Nxx": -rounded(rng, 10, 200), "Nxy": rounded(rng, -60, 60)}]
    if rng.random() < 0.2:
        search["max_run"] = rng.randint(2, 4)
    if rng.random() < 0.15:
        search["min_stiffness"] = {"Ex": rounded(rng, 20000, 60000, 0)}
    if rng.random() < 0.2:
        search["discount"] = "by-mode"
    record(out, "design", lambda: plyfail.design(mat, loads, **search), describe([loads, search]),
           VARYING_SHARED if search["threads"] > 1 else VARYING)
    if rng.random() < 0.3:
        one_thread = dict(search, threads=1)
        parts = [record(out, f"design part {i}/2", lambda: plyfail.design(mat, loads, part=(i, 2), **one_thread))
                 for i in (1, 2)]
        if None not in parts:
            record(out, "merge_design", lambda: plyfail.merge_design(parts, mat, loads, **search))

    if laminate is None:
        return
    report_load = load(rng) if rng.random() < 0.8 else None
    criterion = rng.choice(["tsai-wu", "all", ["max-strain", "hashin", "puck"], "max-stress"])
    plate = (rounded(rng, 100, 500, 0), rounded(rng, 100, 400, 0)) if report_load and rng.random() < 0.3 else None
    record(out, "laminate_report", lambda: plyfail.laminate_report(
        laminate, report_load, criterion=criterion, plate=plate, **env))
    cases = [load(rng) for _ in range(rng.randint(1, 3))]
    record(out, "margins", lambda: plyfail.margins(
        laminate, cases, safety_factor=rng.choice([1.0, 1.5]), require=rng.choice(["first-ply", "ultimate"]),
        **env, **crit))
    compression = {"Nxx": -rounded(rng, 1, 100), "Nxy": rounded(rng, -50, 50)}
    record(out, "buckling", lambda: plyfail.buckling(
        laminate, rounded(rng, 100, 500, 0), rounded(rng, 100, 500, 0), compression))
    x, y = rng.sample(["Nxx", "Nyy", "Nxy", "Mxx", "Myy", "Mxy"], 2)
    record(out, "envelope", lambda: plyfail.envelope(
        laminate, x, y, directions=rng.choice([12, 36, 72]), threads=rng.choice([1, 2]), **env, **crit))
    quantity = rng.choice(["Ex", "Ey", "Gxy", "nuxy", "first-ply"])
    carpet_load = {"Nxx": 1.0, "Nxy": rounded(rng, 0, 1, 2)} if quantity == "first-ply" else None
    record(out, "carpet", lambda: plyfail.carpet(mat, quantity, carpet_load, **env))


def main():
    seed, first, count, output = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
    with open(output, "w") as out:
        for index in range(first, first + count):
            problem(out, seed, index)


if __name__ == "__main__":
    main()
