"""The Python binding's overhead per analysis.

    /usr/bin/python3 bench/python_overhead.py [ANALYSES]     (default 10000)

Times ANALYSES calls of plyfail.analyse() on the quasi-isotropic example
(examples/quasi_isotropic_t300_nxx.in: [0/45/-45/90]s T300/5208, Tsai-Wu,
cooled from 177 to 22 C, Nxx), each reading its first-ply and ultimate
factors, beside as many analyses through the C++ front door (runAnalysis on
a copy of the same input, with a sink that keeps the factors alone), in the
same process. The two are taken in turn, in blocks of 100, so that a load
on the machine falls on both alike; the times are the medians of the
blocks' times per analysis, and the overhead the median, over the pairs of
blocks run back to back, of the ratio of their times. The overhead is what the binding adds: reading
the arguments, copying the laminate's input, recording the history for
the arrays, and the result object.
"""

import os
import statistics
import sys
import time

import plyfail

BLOCK = 100


def quasi_isotropic():
    t300 = plyfail.Material(E11=181000, E22=10300, nu12=0.28, G12=7170, thickness=0.125,
                            tension11=1500, compression11=1500, tension22=40, compression22=246,
                            shear12=68, alpha11=0.02e-6, alpha22=22.5e-6, beta11=0.0, beta22=0.006)
    return plyfail.Laminate([(t300, 0), (t300, 45), (t300, -45), (t300, 90)], symmetric=True,
                            retention=(0.01, 0.01, 0.01))


def main():
    analyses = int(sys.argv[1]) if len(sys.argv) > 1 else 10000
    laminate = quasi_isotropic()
    load = {"Nxx": 1.0}
    conditions = dict(criterion="tsai-wu", stress_free_temperature=177.0, service_temperature=22.0,
                      moisture=0.0)

    def python_block(count, clock):
        start = clock()
        for _ in range(count):
            result = plyfail.analyse(laminate, load, **conditions)
            result.first_ply_factor, result.ultimate_factor
        return clock() - start

    def cpp_block(count, clock):
        start = clock()
        plyfail._front_door_loop(laminate, load, conditions["criterion"],
                                 conditions["stress_free_temperature"],
                                 conditions["service_temperature"], conditions["moisture"], count)
        return clock() - start

    clock = time.perf_counter
    python_block(BLOCK, clock), cpp_block(BLOCK, clock)  # warm up
    blocks = max(1, analyses // BLOCK)
    python_times, cpp_times = [], []
    for b in range(blocks):
        # Alternate which goes first, so that neither always follows the other.
        if b % 2 == 0:
            python_times.append(python_block(BLOCK, clock) / BLOCK)
            cpp_times.append(cpp_block(BLOCK, clock) / BLOCK)
        else:
            cpp_times.append(cpp_block(BLOCK, clock) / BLOCK)
            python_times.append(python_block(BLOCK, clock) / BLOCK)
    python_us = statistics.median(python_times) * 1e6
    cpp_us = statistics.median(cpp_times) * 1e6
    # Each pair of blocks ran back to back under the same load: the median
    # of the pairs' ratios is the figure that a changing load disturbs least.
    overhead = statistics.median(p / c - 1 for p, c in zip(python_times, cpp_times))
    load1, load5, _ = os.getloadavg()
    print(f"plyfail {plyfail.__version__}: {blocks * BLOCK} analyses of the quasi-isotropic example each way, "
          f"in {blocks} alternating pairs of blocks of {BLOCK}")
    print(f"  from Python, plyfail.analyse():  {python_us:7.2f} us per analysis (median of the blocks)")
    print(f"  C++ front door, runAnalysis():   {cpp_us:7.2f} us per analysis (median of the blocks)")
    print(f"  overhead of the binding: {100 * overhead:.1f} % of an analysis (median over the pairs; "
          f"target: under 20 %)")
    print(f"  load average while measured: {load1:.2f} (1 min), {load5:.2f} (5 min) on {os.cpu_count()} processors")


if __name__ == "__main__":
    main()
