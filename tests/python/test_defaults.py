"""The defaults that the module's signatures state are the programs' own:
each argument that stands for an option takes the default that the
option's --help states, and both come from the one header of defaults."""

import inspect
import os
import re
import struct
import subprocess

import pytest

import plyfail

PROGRAMS = {
    "plyfail-design": os.environ.get("PLYFAIL_DESIGN_EXE", "plyfail-design"),
    "plyfail-laminate": os.environ.get("PLYFAIL_LAMINATE_EXE", "plyfail-laminate"),
    "plyfail-envelope": os.environ.get("PLYFAIL_ENVELOPE_EXE", "plyfail-envelope"),
}


def stated_defaults(program):
    """Each option's default as its --help states it: {"--top": "5", ...}."""
    text = subprocess.run([PROGRAMS[program], "--help"], capture_output=True, text=True, check=True).stdout
    entries = re.split(r"\n(?=  -)", text)
    defaults = {}
    for entry in entries:
        entry = " ".join(entry.split())
        option = re.search(r"--[a-z-]+", entry)
        stated = re.search(r"\(default ([^ ;)]+?)(?:[,;] |\))", entry)
        if option and stated:
            defaults[option.group(0)] = stated.group(1)
    return defaults


def single(value):
    return struct.unpack("f", struct.pack("f", value))[0]


def same(argument_default, stated):
    """Whether the signature's default is the value the help states."""
    if isinstance(argument_default, str):
        return argument_default == stated
    if isinstance(argument_default, tuple):
        values = stated.split(",")
        return len(values) == len(argument_default) and all(
            single(float(v)) == single(a) for v, a in zip(values, argument_default)
        )
    return float(stated) == argument_default


# (function, argument, program, option)
ARGUMENTS = [
    ("design", "safety_factor", "plyfail-design", "--safety-factor"),
    ("design", "angles", "plyfail-design", "--angles"),
    ("design", "max_plies", "plyfail-design", "--max-plies"),
    ("design", "top", "plyfail-design", "--top"),
    ("design", "time_limit", "plyfail-design", "--time-limit"),
    ("design", "criterion", "plyfail-design", "--criterion"),
    ("design", "puck_slopes", "plyfail-design", "--puck-slopes"),
    ("margins", "safety_factor", "plyfail-laminate", "--safety-factor"),
    ("margins", "criterion", "plyfail-laminate", "--criterion"),
    ("laminate_report", "criterion", "plyfail-laminate", "--criterion"),
    ("laminate_report", "puck_slopes", "plyfail-laminate", "--puck-slopes"),
    ("carpet", "criterion", "plyfail-laminate", "--criterion"),
    ("analyse", "criterion", "plyfail-envelope", "--criterion"),
    ("analyse", "puck_slopes", "plyfail-envelope", "--puck-slopes"),
    ("envelope", "directions", "plyfail-envelope", "--directions"),
    ("envelope", "criterion", "plyfail-envelope", "--criterion"),
    ("envelope", "puck_slopes", "plyfail-envelope", "--puck-slopes"),
]


@pytest.mark.parametrize("function, argument, program, option", ARGUMENTS)
def test_a_signature_states_the_default_of_the_option(function, argument, program, option):
    default = inspect.signature(getattr(plyfail, function)).parameters[argument].default
    stated = stated_defaults(program)[option]
    assert same(default, stated), f"{function}({argument}={default!r}) against {option} (default {stated})"


def test_the_envelope_plane_is_the_programs():
    parameters = inspect.signature(plyfail.envelope).parameters
    stated = stated_defaults("plyfail-envelope")["--plane"]
    assert f"{parameters['x'].default},{parameters['y'].default}" == stated

