"""First-ply and ultimate strength of an angle-ply laminate against its ply angle.

    /usr/bin/python3 examples/angle_ply_sweep.py [OUTPUT.png]

A notebook-style study with the Python module plyfail: the [+theta/-theta]s
Scotchply 1002 E-glass/epoxy laminate of examples/angle_ply_scotchply_nxy.in
(MPa and mm), cooled from its cure at 120 C to 20 C and twisted in Nxy (the
torque of a wound tube) under Tsai-Wu, for theta from 0 to 90 degrees in
steps of 5. A failed ply keeps its fibres (retention 1.0, 0.01, 0.01), so
once the matrix of the plies across the load has cracked, the others can
carry more: the first-ply failure hardly depends on the angle, the
ultimate load peaks at +-45 degrees, where the fibres lie along the
principal stresses of shear. Prints the table; draws both curves into
OUTPUT.png (default angle_ply_sweep.png) when matplotlib is installed
(Debian: python3-matplotlib).
"""

# %% The material and the conditions, as the answer script types them.
import sys

import plyfail

glass = plyfail.Material(E11=38600, E22=8270, nu12=0.26, G12=4140, thickness=0.125,
                         tension11=1062, compression11=610, tension22=31, compression22=118,
                         shear12=72, alpha11=8.6e-6, alpha22=22.1e-6, beta22=0.006)
retention = (1.0, 0.01, 0.01)  # a cracked ply keeps its fibres
conditions = dict(criterion="tsai-wu", stress_free_temperature=120, service_temperature=20)

# %% The sweep: one laminate per angle, one analysis each.
angles = list(range(0, 91, 5))
first_ply, ultimate = [], []
for theta in angles:
    laminate = plyfail.Laminate([(glass, theta), (glass, -theta)], symmetric=True,
                                retention=retention)
    result = plyfail.analyse(laminate, {"Nxy": 1.0}, **conditions)
    first_ply.append(float(result.first_ply_factor))
    ultimate.append(float(result.ultimate_factor))

# %% The table (Nxy in N/mm: MPa times mm).
print("theta_deg,first_ply_Nxy,ultimate_Nxy")
for theta, first, last in zip(angles, first_ply, ultimate):
    print(f"{theta},{first:.6g},{last:.6g}")

# %% The picture, when matplotlib is there.
try:
    import matplotlib
except ImportError:
    print("matplotlib is not installed: the table above is the result", file=sys.stderr)
else:
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    figure, axes = plt.subplots(figsize=(6, 4))
    axes.plot(angles, ultimate, "o-", label="ultimate")
    axes.plot(angles, first_ply, "s-", label="first-ply failure")
    axes.set_xlabel("ply angle theta (degrees) of [+theta/-theta]s")
    axes.set_ylabel("Nxy at failure (N/mm)")
    axes.set_title("E-glass/epoxy angle-ply laminate, Tsai-Wu, cooled 120 -> 20 C")
    axes.legend()
    figure.tight_layout()
    output = sys.argv[1] if len(sys.argv) > 1 else "angle_ply_sweep.png"
    figure.savefig(output, dpi=120)
    print(f"drawn into {output}", file=sys.stderr)
