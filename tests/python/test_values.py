"""The module as NumPy and pandas users expect it: every value object and
result pickles and compares equal after the round trip, also through a
multiprocessing pool; tables come out as DataFrames with the programs' CSV
columns; the temperature pair goes together as on the programs' command
lines; Ctrl-C stops the long calls with KeyboardInterrupt; reprs show the
floats' own digits."""

import multiprocessing
import os
import pickle
import signal
import subprocess

import numpy as np
import pandas as pd
import pytest

import plyfail
from conftest import PLYFAIL_ENVELOPE

PLYFAIL_LAMINATE = os.environ.get("PLYFAIL_LAMINATE_EXE", "plyfail-laminate")
T300 = plyfail.Material(E11=181000, E22=10300, nu12=0.28, G12=7170, thickness=0.125, tension11=1500,
                        compression11=1500, tension22=40, compression22=246, shear12=68,
                        alpha11=0.02e-6, alpha22=22.5e-6, beta22=0.006)
RETENTION = (0.01, 0.01, 0.01)
QUASI = plyfail.Laminate([(T300, a) for a in (0, 45, -45, 90)], symmetric=True, retention=RETENTION)
COOLED = dict(stress_free_temperature=177, service_temperature=22)
PANEL = [{"Nxx": 400, "Nxy": 120}, {"Nyy": -150, "Nxy": 80}]
ENVELOPE_LOADS = [{"Nxx": 300, "Nxy": 100}]


def small_design(**options):
    return plyfail.design(T300, PANEL, retention=RETENTION, balanced=True, max_plies=16, top=3, threads=2,
                          **COOLED, **options)


def objects():
    """One of each value object and result, by name."""
    report = plyfail.laminate_report(QUASI, {"Nxx": 1.0}, criterion="all", **COOLED)
    design = small_design()
    return {
        "Material": T300,
        "Laminate": QUASI,
        "Analysis": plyfail.analyse(QUASI, {"Nxx": 1.0, "Mxy": 0.5}, criterion="tsai-wu", **COOLED),
        "Envelope": plyfail.envelope(QUASI, "Nxx", "Nxy", directions=24, loads=ENVELOPE_LOADS, **COOLED),
        "LaminateReport": report,
        "CriterionReport": report.criteria["max-stress"],
        "Design": design,
        "DesignedLaminate": design.laminates[0],
        "Buckling": plyfail.buckling(QUASI, 400, 250, {"Nxx": -1.0, "Nxy": 0.4}),
        "Carpet": plyfail.carpet(QUASI, "first-ply", {"Nxx": 100, "Nxy": 20}, **COOLED),
    }


OBJECTS = objects()


@pytest.mark.parametrize("name", OBJECTS)
def test_every_object_pickles_and_compares_equal(name):
    value = OBJECTS[name]
    for protocol in range(pickle.HIGHEST_PROTOCOL + 1):
        copy = pickle.loads(pickle.dumps(value, protocol))
        assert type(copy) is type(value)
        assert copy == value and not copy != value
        assert repr(copy) == repr(value)
    assert value != "not a plyfail object"


def test_equality_sees_every_value():
    # Results that differ in one value compare unequal; each copy of the
    # pickle stands on its own.
    heated = plyfail.analyse(QUASI, {"Nxx": 1.0}, stress_free_temperature=22, service_temperature=177)
    cooled = plyfail.analyse(QUASI, {"Nxx": 1.0}, **COOLED)
    assert heated != cooled
    assert plyfail.analyse(QUASI, {"Nxx": 1.0}, **COOLED) == cooled
    assert OBJECTS["Envelope"] != plyfail.envelope(QUASI, "Nxx", "Nxy", directions=25, loads=ENVELOPE_LOADS,
                                                   **COOLED)
    assert OBJECTS["Envelope"] != plyfail.envelope(QUASI, "Nxx", "Nxy", directions=24, **COOLED)
    assert OBJECTS["Carpet"] != plyfail.carpet(QUASI, "first-ply", {"Nxx": 100, "Nxy": 21}, **COOLED)
    envelope = pickle.loads(pickle.dumps(OBJECTS["Envelope"]))
    assert envelope.load_ultimate_factor[0] == OBJECTS["Envelope"].load_ultimate_factor[0] > 0
    other = plyfail.Material(**{**material_arguments(T300), "nu12": 0.3})
    assert other != T300 and hash(pickle.loads(pickle.dumps(T300))) == hash(T300)

    copy = pickle.loads(pickle.dumps(OBJECTS["Design"]))
    np.testing.assert_array_equal(copy.laminates[0].first_ply, OBJECTS["Design"].laminates[0].first_ply)
    assert copy.claims == OBJECTS["Design"].claims
    analysed = plyfail.analyse(copy.laminates[0].laminate, PANEL[0], **COOLED)
    assert analysed == plyfail.analyse(OBJECTS["DesignedLaminate"].laminate, PANEL[0], **COOLED)


def material_arguments(material):
    names = ["E11", "E22", "nu12", "G12", "thickness", "tension11", "compression11", "tension22",
             "compression22", "shear12", "alpha11", "alpha22", "beta11", "beta22"]
    return {name: getattr(material, name) for name in names}


def analyse_at(laminate, angle):
    return plyfail.analyse(laminate, {"Nxx": np.cos(np.radians(angle)), "Nyy": np.sin(np.radians(angle))},
                           **COOLED)


def test_laminates_and_results_cross_a_multiprocessing_pool():
    angles = [0, 30, 60, 90]
    with multiprocessing.get_context("fork").Pool(2) as pool:
        remote = pool.starmap(analyse_at, [(QUASI, angle) for angle in angles])
        envelopes = pool.map(pickle.loads, [pickle.dumps(OBJECTS["Envelope"])] * 2)
    assert remote == [analyse_at(QUASI, angle) for angle in angles]
    assert envelopes == [OBJECTS["Envelope"]] * 2


def test_a_wrong_pickle_is_refused():
    restore, (cls, state) = OBJECTS["Analysis"].__reduce__()
    assert restore(cls, state) == OBJECTS["Analysis"]
    with pytest.raises(ValueError, match="pickled state"):
        restore(cls, state[:-3])
    with pytest.raises(ValueError, match="pickled state"):
        restore(cls, state + b"x")
    with pytest.raises(TypeError, match="cls"):
        restore(int, state)


@pytest.mark.parametrize("name", ["Laminate", "Analysis", "LaminateReport"])
def test_a_pickle_with_a_changed_byte_is_refused_not_a_crash(name):
    # A flipped bit in a criterion, an ending or a ply count made an object
    # whose use aborted the interpreter ("internal error: unknown failure
    # criterion"), or read past the analysis's arrays.
    restore, (cls, state) = OBJECTS[name].__reduce__()
    for at in range(0, len(state), max(1, len(state) // 400)):
        changed = bytearray(state)
        changed[at] ^= 0x10
        with pytest.raises(ValueError, match="pickled state"):
            repr(restore(cls, bytes(changed)))


# ---- tables ------------------------------------------------------------------


def test_the_history_as_a_dataframe():
    r = OBJECTS["Analysis"]
    frame = r.to_pandas()
    assert list(frame.columns) == ["load_factor", "load", "EPSxx", "EPSyy", "GAMxy", "Kxx", "Kyy", "Kxy", "ply",
                                   "angle", "under_load", "hygrothermal", "load_drop"]
    assert len(frame) == len(r)
    np.testing.assert_array_equal(frame["load_factor"], r.load_factor)
    np.testing.assert_array_equal(frame[["EPSxx", "EPSyy", "GAMxy", "Kxx", "Kyy", "Kxy"]].to_numpy(), r.midplane)
    np.testing.assert_array_equal(frame["ply"], r.ply)
    assert frame["under_load"].dtype == bool and frame["load_drop"].sum() == r.load_drop.sum()


def test_the_envelope_as_plyfail_envelope_tabulates_it(tmp_path):
    plyfail.write_data_files(tmp_path, QUASI)
    subprocess.run([PLYFAIL_ENVELOPE, "--plane", "Nxx,Nxy", "--directions", "24", "--stress-free-temperature",
                    "177", "--service-temperature", "22", "--load", "Nxx=300,Nxy=100", "--csv", "e.csv", "-o", "e.svg"],
                   cwd=tmp_path, check=True, capture_output=True, timeout=120)
    frame = OBJECTS["Envelope"].to_pandas()
    pd.testing.assert_frame_equal(frame, pd.read_csv(tmp_path / "e.csv", comment="#"))
    assert list(frame.columns[:3]) == ["angle", "Nxx_first", "Nxy_first"]
    np.testing.assert_array_equal(frame["Nxx_first"].astype(np.float32), OBJECTS["Envelope"].first_x)


def test_the_ply_table_as_plyfail_laminate_tabulates_it(tmp_path):
    plyfail.write_data_files(tmp_path, QUASI)
    table = subprocess.run([PLYFAIL_LAMINATE, "-C", str(tmp_path), "--criterion", "all", "--load", "Nxx=1",
                            "--stress-free-temperature", "177", "--service-temperature", "22", "--csv",
                            str(tmp_path / "t.csv")], capture_output=True, timeout=60, check=True)
    assert table.returncode == 0
    frame = OBJECTS["LaminateReport"].to_pandas()
    pd.testing.assert_frame_equal(frame, pd.read_csv(tmp_path / "t.csv"))
    assert len(frame) == 2 * QUASI.ply_count and "mode_tsai-wu" in frame.columns


def test_the_design_as_plyfail_design_tabulates_it():
    d = OBJECTS["Design"]
    frame = d.to_pandas()
    assert list(frame.columns) == ["rank", "plies", "stack", "compact", "reserve_factor", "governing_case",
                                   "carries", "first_ply_1", "ultimate_1", "first_ply_2", "ultimate_2",
                                   "d16_ratio", "d26_ratio", "coupling_order"]
    assert list(frame["compact"]) == [f.compact for f in d.laminates]
    assert list(frame["rank"]) == list(range(1, len(d.laminates) + 1))
    np.testing.assert_array_equal(frame["first_ply_2"].astype(np.float32), [f.first_ply[1] for f in d.laminates])
    np.testing.assert_allclose(frame["reserve_factor"], [f.reserve_factor for f in d.laminates], rtol=1e-8)


# ---- the temperature pair ------------------------------------------------------

CALLS = {
    "analyse": lambda **t: plyfail.analyse(QUASI, {"Nxx": 1.0}, **t),
    "envelope": lambda **t: plyfail.envelope(QUASI, directions=4, **t),
    "laminate_report": lambda **t: plyfail.laminate_report(QUASI, {"Nxx": 1.0}, **t),
    "design": lambda **t: plyfail.design(T300, PANEL[:1], retention=RETENTION, max_plies=4, **t),
}


@pytest.mark.parametrize("call", CALLS)
@pytest.mark.parametrize("given, missing", [("stress_free_temperature", "service_temperature"),
                                            ("service_temperature", "stress_free_temperature")])
def test_one_temperature_without_the_other_is_refused(call, given, missing):
    with pytest.raises(TypeError, match=f"^{given} needs {missing}"):
        CALLS[call](**{given: 177})
    CALLS[call]()  # neither: no change of temperature


# ---- Ctrl-C --------------------------------------------------------------------


def test_ctrl_c_stops_an_envelope():
    # The signal, raised at the call's first look for one, stops it (that no
    # further direction then starts is the envelope's own test).
    plyfail._signal_at_next_poll(signal.SIGINT)
    with pytest.raises(KeyboardInterrupt):
        plyfail.envelope(QUASI, directions=100_000, threads=1)
    assert len(plyfail.envelope(QUASI, directions=8)) == 8  # the hook is spent, the module works on


def test_ctrl_c_stops_a_design_search():
    # No stack up to 60 plies carries this: the search would take hours.
    for part in (None, (1, 2)):
        plyfail._signal_at_next_poll(signal.SIGINT)
        with pytest.raises(KeyboardInterrupt):
            plyfail.design(T300, [{"Mxx": 5000}], retention=RETENTION, threads=2, time_limit=1e6, part=part)
    # The module works on (a Design holds its search's time: compare tables).
    pd.testing.assert_frame_equal(small_design().to_pandas(), OBJECTS["Design"].to_pandas())


def test_a_signal_whose_handler_does_not_raise_lets_the_call_finish():
    previous = signal.signal(signal.SIGINT, lambda number, frame: None)
    try:
        plyfail._signal_at_next_poll(signal.SIGINT)
        assert plyfail.envelope(QUASI, "Nxx", "Nxy", directions=24, loads=ENVELOPE_LOADS,
                                **COOLED) == OBJECTS["Envelope"]
    finally:
        signal.signal(signal.SIGINT, previous)


# ---- reprs ---------------------------------------------------------------------


def test_reprs_show_the_floats_own_digits():
    assert eval(repr(T300), {"plyfail": plyfail}) == T300
    assert "nu12=0.28," in repr(T300) and "alpha11=2e-08," in repr(T300)
    r = plyfail.analyse(QUASI, {"Nxx": 1.0}, **COOLED)
    assert repr(r) == f"<plyfail.Analysis {len(r)} records, first ply 46.677532, ultimate 359.78238, complete>"
    assert np.float32(46.677532) == np.float32(r.first_ply_factor)
    skewed = plyfail.Laminate([(T300, 22.5), (T300, -0.1)], retention=RETENTION)
    assert "[22.5/-0.1]" in repr(skewed)
