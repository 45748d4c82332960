"""A layup search spread over a Dask cluster, one share of the stacks per task.

    /usr/bin/python3 examples/design_on_dask.py [--scheduler ADDRESS] [--workers N]
                                                [--parts N] [--plies N] [--check]

plyfail.design(..., part=(i, n)) searches the i-th of n shares of the stacks
of every ply count and returns what it settled as a short text;
plyfail.merge_design() merges the n texts into the Design that one search
returns, the same laminates, factors and counts. Each share is a task of
its own, so any cluster engine that runs Python functions runs the search:
here Dask (Debian: python3-distributed), on a local cluster of N worker
processes, or on an existing one with --scheduler tcp://HOST:8786 (its
workers need the module too).

The problem is the bending panel of the README: T300/5208 carbon/epoxy
(MPa and mm, as examples/quasi_isotropic_t300_nxx.in types it), Mxx = 1200
N mm/mm with Nyy = 200 N/mm, first-ply failure under maximum stress,
balanced, at most 4 adjacent plies alike, the strongest stacks of --plies
plies (default 24). --check runs the same search in one piece too and says
whether the merged answer is the same.
"""

import argparse
import sys

import plyfail



def problem():
    """The material, the load cases and the options, made where they are
    used: a task carries plain numbers to its worker, not module objects."""
    t300 = plyfail.Material(E11=181000, E22=10300, nu12=0.28, G12=7170, thickness=0.125,
                            tension11=1500, compression11=1500, tension22=40, compression22=246,
                            shear12=68, alpha11=0.02e-6, alpha22=22.5e-6, beta22=0.006)
    loads = [{"Mxx": 1200, "Nyy": 200}]
    options = dict(retention=(0.01, 0.01, 0.01), criterion="max-stress", balanced=True, max_run=4)
    return t300, loads, options


def search_part(part, parts, plies):
    """One share: runs on a worker, returns the part's text."""
    t300, loads, options = problem()
    return plyfail.design(t300, loads, plies=plies, threads=1, part=(part, parts), **options)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--scheduler", help="an existing Dask scheduler's address (default: a local cluster)")
    parser.add_argument("--workers", type=int, default=2, help="worker processes of the local cluster")
    parser.add_argument("--parts", type=int, default=8, help="shares of the search, one task each")
    parser.add_argument("--plies", type=int, default=24, help="the ply count ranked")
    parser.add_argument("--check", action="store_true", help="search in one piece too and compare")
    args = parser.parse_args()

    from dask.distributed import Client, LocalCluster

    if args.scheduler:
        client = Client(args.scheduler)
        cluster = None
    else:
        cluster = LocalCluster(n_workers=args.workers, threads_per_worker=1, dashboard_address=None)
        client = Client(cluster)
    try:
        futures = client.map(search_part, range(1, args.parts + 1), parts=args.parts, plies=args.plies,
                             pure=False)
        texts = client.gather(futures)
    finally:
        client.close()
        if cluster is not None:
            cluster.close()

    t300, loads, options = problem()
    d = plyfail.merge_design(texts, t300, loads, plies=args.plies, **options)
    print(f"{args.parts} parts on {'the cluster' if args.scheduler else f'{args.workers} workers'}: "
          f"{d.status}, {d.stacks} stacks of {d.plies} plies analysed")
    for rank, found in enumerate(d.laminates, 1):
        print(f"{rank}. {found.compact}  reserve factor {found.reserve_factor:.6g}")
    if args.check:
        one = plyfail.design(t300, loads, plies=args.plies, **options)
        same = ([(f.stack, f.reserve_factor) for f in one.laminates] ==
                [(f.stack, f.reserve_factor) for f in d.laminates] and
                (one.status, one.plies, one.stacks, one.claims) == (d.status, d.plies, d.stacks, d.claims))
        print("the same as one search" if same else "NOT the same as one search")
        return 0 if same else 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
