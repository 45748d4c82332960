"""The Python binding's overhead per analysis.

    python3 bench/python_overhead.py [ANALYSES]     (default 10000)

Times ANALYSES calls of plyfail.analyse() on the quasi-isotropic example
(examples/quasi_isotropic_t300_nxx.in: [0/45/-45/90]s T300/5208, Tsai-Wu,
cooled from 177 to 22 C, Nxx), each reading its first-ply and ultimate
factors, beside as many analyses through the C++ front door (runAnalysis on
a copy of the same input, with a sink that keeps the factors alone), in the
same process. The two are taken in turn, in blocks of 500, so that a load
on the machine falls on both alike; the figures are the medians of the
blocks' times per analysis. The overhead is what the binding adds: reading
the arguments, copying the laminate's input, recording the history for
the arrays, and the result object.
"""

import os
import statistics
import sys
import time

import plyfail

BLOCK = 500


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

    def python_block(count):
        start = time.perf_counter()
        for _ in range(count):
            result = plyfail.analyse(laminate, load, **conditions)
            result.first_ply_factor, result.ultimate_factor
        return time.perf_counter() - start

    def cpp_block(count):
        start = time.perf_counter()
        plyfail._front_door_loop(laminate, load, conditions["criterion"],
                                 conditions["stress_free_temperature"],
                                 conditions["service_temperature"], conditions["moisture"], count)
        return time.perf_counter() - start

    python_block(BLOCK), cpp_block(BLOCK)  # warm up
    python_times, cpp_times = [], []
    blocks = max(1, analyses // BLOCK)
    for b in range(blocks):
        # Alternate which goes first, so that neither always follows the other.
        first, second = (python_block, cpp_block) if b % 2 == 0 else (cpp_block, python_block)
        t_first, t_second = first(BLOCK), second(BLOCK)
        python_times.append((t_first if first is python_block else t_second) / BLOCK)
        cpp_times.append((t_second if first is python_block else t_first) / BLOCK)

    python_us = statistics.median(python_times) * 1e6
    cpp_us = statistics.median(cpp_times) * 1e6
    load1, load5, _ = os.getloadavg()
    print(f"plyfail {plyfail.__version__}: {blocks * BLOCK} analyses of the quasi-isotropic example each, "
          f"in {blocks} alternating blocks of {BLOCK}")
    print(f"  from Python, plyfail.analyse():  {python_us:8.2f} us per analysis (median of the blocks), "
          f"{sum(python_times) * BLOCK:.3f} s in all")
    print(f"  C++ front door, runAnalysis():   {cpp_us:8.2f} us per analysis (median of the blocks), "
          f"{sum(cpp_times) * BLOCK:.3f} s in all")
    print(f"  overhead of the binding: {python_us - cpp_us:.2f} us per call, "
          f"{100 * (python_us - cpp_us) / cpp_us:.1f} % of an analysis (target: under 20 %)")
    print(f"  load average while measured: {load1:.2f} (1 min), {load5:.2f} (5 min) on {os.cpu_count()} processors")


if __name__ == "__main__":
    main()
