/*
 * Holds the help texts as compile-time C strings, so changing one changes no numbers, only what a
 * Python user reads. Texts for callables open with a signature line and a "--" line, and texts for
 * result classes list attributes instead. The examples form one chain: the module text builds t300
 * and quasi, and later texts use those names, so a new property or stack there makes the printed
 * results of many others stale. The compiler checks nothing inside the literals, so defaults,
 * names, limits and example output must be kept in step with the bound functions by hand.
 */
#pragma once
// What help() shows for the module, its classes and its functions.

namespace plyfail::python::docs {

// A raw literal ends at the first closing parenthesis directly followed by a double quote, so no
// text here may contain that pair. The example mirrors four plies to eight, 0, 45, -45, 90, 90,
// -45, 45, 0, with a total thickness of 8 x 0.125 = 1 mm. The temperature change is 22 - 177 =
// -155 degrees. With Nxx of 1 N/mm on 1 mm, the load factor is also the mean stress in MPa: about
// 46.7 at first failure and 359.8 at the ultimate load.
inline constexpr const char* kModule = R"(Progressive failure analysis of fibre-reinforced laminates.

The same single-precision analysis as the programs plyfail and
plyfail-envelope, called from Python: a force or moment resultant grows
from zero while a temperature and a moisture change act; each step finds,
in closed form, the load at which the next ply fails (maximum stress,
Tsai-Hill or Tsai-Wu), discounts that ply's stiffness by the retention
factors and repeats until every ply has failed. The numbers are those
that plyfail writes to FAILURE.txt and plyfail-envelope to its table, to
the last bit of the float.

Units are yours and are never converted: one stress unit for moduli and
strengths, one length unit for thicknesses (resultants are then force per
unit length, moments force times length per unit length).

Material       the properties and strengths of a ply material
Laminate       materials, retention factors and stack, checked once
analyse        the whole progressive analysis: history and key numbers
envelope       first-ply and ultimate envelopes in a plane of two resultants
read_data_files   PROPERTY, FSTRS, REDUCE and LAMINATE of a directory
write_data_files  the same files written, as plyfail's dialogue saves them
design         the fewest-ply laminate that carries load cases, proven
laminate_report   what plyfail-laminate prints: A, B, D, constants,
               expansion, residual stresses, each ply's failure
carpet         a stiffness or the first-ply failure of every mix of 0,
               +-45 and 90 degree plies, the carpet plot's numbers

Example
-------
>>> import plyfail
>>> t300 = plyfail.Material(E11=181000, E22=10300, nu12=0.28, G12=7170,
...     thickness=0.125, tension11=1500, compression11=1500, tension22=40,
...     compression22=246, shear12=68, alpha11=0.02e-6, alpha22=22.5e-6,
...     beta22=0.006)
>>> quasi = plyfail.Laminate([(t300, 0), (t300, 45), (t300, -45), (t300, 90)],
...     symmetric=True, retention=(0.01, 0.01, 0.01))
>>> r = plyfail.analyse(quasi, {"Nxx": 1.0}, stress_free_temperature=177,
...     service_temperature=22)
>>> round(r.first_ply_factor, 4), round(r.ultimate_factor, 3)
(46.6775, 359.782)
)";

// Compressive strengths are entered as magnitudes because the criteria supply the sign themselves.
// In the usual Tsai-Wu form the linear term across the fibres is 1/tension22 - 1/compression22,
// for t300 1/40 - 1/246 = 0.0209, and a negative compressive value would turn the difference into
// a sum. The minor Poisson ratio is not asked for, since it follows from nu12 x E22/E11: for the
// glass example 0.26 x 8270/38600 = 0.056. Entering the minor ratio as nu12 would therefore give a
// much too small coupling, yet it is a finite number and raises nothing.
inline constexpr const char* kMaterial = R"(A ply material: the nine properties and five strengths.

Every argument is keyword-only and stored in single precision.

Parameters
----------
E11, E22 : float
    Young's moduli along and across the fibres (stress unit).
nu12 : float
    Major Poisson ratio.
G12 : float
    In-plane shear modulus (stress unit).
thickness : float
    Thickness of one ply (length unit); must be positive.
tension11, compression11 : float
    Tensile and compressive strengths along the fibres (SIG11+, SIG11-).
tension22, compression22 : float
    Tensile and compressive strengths across the fibres (SIG22+, SIG22-).
shear12 : float
    In-plane shear strength (SIG12).
    All five strengths are magnitudes (compressive ones too) and must be
    positive, as the dialogue requires.
alpha11, alpha22 : float
    Thermal expansion coefficients along and across the fibres (per degree).
beta11, beta22 : float
    Moisture expansion coefficients (per percent of moisture).

Raises ValueError naming the argument for a value that is not a finite
single-precision number, a thickness that is not positive or a strength
that is not positive.

Example
-------
>>> glass = plyfail.Material(E11=38600, E22=8270, nu12=0.26, G12=4140,
...     thickness=0.125, tension11=1062, compression11=610, tension22=31,
...     compression22=118, shear12=72)

A Material pickles, and == compares every value.
)";

// CPython takes a text signature from a docstring that opens with the callable's own name and a
// parenthesis and closes the signature with a line of two hyphens and a blank line, so that layout
// must survive edits. The slash makes self positional-only and the star makes the rest
// keyword-only. Ten arguments have no default. The four expansion coefficients default to 0, which
// means that a material given without them has no free strain under a temperature or moisture
// change, and so adds no residual stress of its own making.
inline constexpr const char* kMaterialInit =
    R"(__init__(self, /, *, E11, E22, nu12, G12, thickness, tension11, compression11, tension22, compression22, shear12, alpha11=0.0, alpha22=0.0, beta11=0.0, beta22=0.0)
--

A ply material; see help(plyfail.Material).
)";

// The retention rule on stiffness terms exists because scaling moduli unequally can raise a term.
// Take t300 with fibre factor 0.01 and matrix factor 1, nu12 left at 0.28: E11 drops to 1810, so 1
// - nu12^2 E22/E11 falls from 0.996 to 0.554, and Q22 = E22 divided by that rises from about 10350
// to about 18600. A failed ply would then be stiffer across the fibres than an intact one. The
// limit of 30 plies with symmetric is half of 60, because mirroring doubles the stack.
inline constexpr const char* kLaminate = R"(A laminate: its materials, retention factors and stack.

Checked once, so that a sweep analyses the same laminate many times at
the cost of the analysis alone.

Parameters
----------
stack : sequence of (Material, float)
    The plies from ply 1, the bottom ply (most negative z), each as its
    material and its fibre angle in degrees from the x axis. At most 60
    plies.
retention : (float, float, float)
    The fractions of the fibre, matrix and shear stiffnesses that a failed
    ply keeps, each from 0 to 1 (0.01 keeps 1 %).
symmetric : bool
    When true, `stack` is the bottom half (1 to 30 plies), mirrored about
    the mid-plane as the dialogue does: [a, b] becomes a, b, b, a.
materials : sequence of Material, optional
    The numbering of the materials (as in PROPERTY); by default the order
    in which the stack first uses them. At most 5 different materials.

Raises ValueError naming the argument for too many or too few plies or
materials, a factor outside 0 to 1, factors with which a failed ply of some
material would have a stiffness that is not positive or a term larger than
the intact ply's (as the dialogue refuses them), or an angle that is not
finite; TypeError for values of the wrong kind.

Example
-------
>>> cross_ply = plyfail.Laminate([(t300, 0), (t300, 90)], symmetric=True,
...     retention=(1.0, 0.01, 0.01))
>>> cross_ply.ply_count
4

A Laminate pickles, and == compares every value.
)";

// The retention argument has no default here, so a call that leaves it out is a TypeError and not
// a silent choice of how much a failed ply keeps. The stack may be given by position, while
// everything after the star needs its name. Because symmetric defaults to False, [a, b] alone
// means a two-ply unsymmetric laminate, not the four-ply a, b, b, a. The defaults are plain text,
// so a change to the bound constructor must be repeated here.
inline constexpr const char* kLaminateInit =
    R"(__init__(self, /, stack, *, retention, symmetric=False, materials=None)
--

A laminate; see help(plyfail.Laminate).
)";

// Plies and components count from 1, which leaves 0 free to mean none. Rows are not the same as
// failures: load drops have rows too, and a load of several resultants repeats an event, so filter
// with the masks before counting or taking a maximum, since load_factor holds NaN in the drops.
// The ultimate factor is the largest one, not the last: failures at factors 50, 80 and 60 would
// give 80. Because each attribute access builds a new array, writing into one does not alter the
// Analysis, and a loop should fetch the array once.
inline constexpr const char* kAnalysis = R"(The result of analyse(): the failure history and its key numbers.

The history has one row per record of FAILURE.txt, in the same order, and
equals that file to the float:

load_factor   float32  the multiple of the reference load at the failure;
                       0 under temperature and moisture alone, NaN in a
                       load drop
load          float32  the load column of FAILURE.txt: the value of the
                       row's resultant (`component`)
component     int      1 to 6 for Nxx, Nyy, Nxy, Mxx, Myy, Mxy; 0 for a
                       failure under temperature and moisture alone. Under
                       a load of several resultants each event has one row
                       per loaded resultant, as FAILURE.txt has.
midplane      float32  (rows, 6): EPSxx, EPSyy, GAMxy, Kxx, Kyy, Kxy
ply, angle    int, float32   the failed ply and its fibre angle (degrees);
                       0 and NaN in a load drop
under_load, hygrothermal, load_drop   bool masks of the three kinds of
                       record: a failure under load, a failure under the
                       temperature and moisture changes alone, the load that
                       the weakened laminate carries at the same deformation

Key numbers (NaN and () when no ply fails under load):
first_ply_factor, first_plies     the first failure under load
ultimate_factor, ultimate_plies   the largest load factor at which a ply
                                  fails under load, and the plies of the
                                  first failure at that factor
hygrothermal_plies   plies that fail under temperature and moisture alone
                     before any load
ending      'complete', 'hygrothermal-end' (the last plies failed under
            temperature and moisture alone), 'no-solution' (Tsai-Hill found
            no usable root) or 'singular-stiffness'
resultants  the names of the loaded resultants

Each array attribute gives a new array; len() is the number of records.
to_pandas() gives the history as a DataFrame. An Analysis pickles (to a
multiprocessing pool or a Dask worker) and == compares every value.
)";

// The first line is the signature that help() and inspect show.
inline constexpr const char* kAnalyse =
    R"(analyse(laminate, load, *, criterion='tsai-wu', stress_free_temperature=0.0, service_temperature=0.0, moisture=0.0, puck_slopes=(0.3, 0.25), discount='all')
--

Runs the whole progressive failure analysis of a laminate; returns an Analysis.

The reference load grows in proportion from zero while the temperature
change (service minus stress-free temperature) and the moisture change act;
every ply failure and load drop is recorded until every ply has failed.
The same analysis, to the float, as plyfail's FAILURE.txt for the same
input. Releases the GIL while it runs, so threads may analyse at once.

Parameters
----------
laminate : Laminate
load : mapping of str to float
    The reference load by resultant: 'Nxx', 'Nyy', 'Nxy' (force per unit
    length), 'Mxx', 'Myy', 'Mxy' (moment per unit length); resultants not
    named are 0, at least one must not be. {'Nxx': 1.0} is plyfail's
    load 1; load factors are multiples of this load.
criterion : str
    'max-stress', 'tsai-hill', 'tsai-wu' (the dialogue's three),
    'max-strain', 'hashin' or 'puck' (by failure mode; see the manual).
puck_slopes : (float, float), optional
    Puck's inclination parameters (p+, p-) against transverse-shear
    stress, each from 0 to 1, for criterion 'puck' (default (0.30, 0.25),
    as for glass; (0.35, 0.30) for carbon).
discount : str
    'all' (default): a failed ply's three moduli are scaled by the
    retention factors, as in plyfail; 'by-mode': a ply failing in a matrix
    or shear mode keeps E11 and loses only E22 and G12.
stress_free_temperature, service_temperature : float
    Degrees, both or neither (no change of temperature), as the programs'
    --stress-free-temperature and --service-temperature; the change is
    computed in single precision as plyfail does.
moisture : float
    The final moisture content in percent (the initial one is 0).

Returns
-------
Analysis
    The history as NumPy arrays and its key numbers (see help(plyfail.Analysis)).

Raises ValueError naming the argument for an unknown criterion or
resultant, a load of zeros or a value that is not finite, and naming the
cause when no ply fails at a load factor that single precision holds (the
values each in range, their products not); TypeError for values of the
wrong kind.

Example
-------
>>> r = plyfail.analyse(quasi, {"Nxx": 1.0}, criterion="tsai-wu",
...     stress_free_temperature=177, service_temperature=22)
>>> r.first_plies, r.ultimate_plies
((4, 5), (1, 8))
>>> r.load[r.under_load][:2]        # N/mm with MPa and mm
array([46.677532, 46.677532], dtype=float32)
)";

// Two index ranges live side by side: the direction arrays have one entry for each direction, the
// load arrays one for each design load, so an index into one means nothing in the other. In
// direction 0 the reference is (1, 0), so first_x equals first_factor. At 45 degrees both
// references are 0.7071, and a factor of 100 stands for loads of 70.71 each. The last failure can
// lie below the ultimate load, because a weakened laminate may go on failing at smaller factors.
// Hygrothermal plies fail before any load acts, hence one list for the whole plane.
inline constexpr const char* kEnvelope = R"(The result of envelope(): one entry per direction.

angle          float64  the direction's angle in degrees, 360 k / n
x_reference, y_reference   float32   the reference load (cos, sin) of it
first_x, first_y           float32   the resultants at the first ply failure
ultimate_x, ultimate_y     float32   at the largest load factor of a
                                     failure under load
last_x, last_y             float32   at the last failure under load
first_factor, ultimate_factor, last_factor   float32   the load factors
first_plies    list of tuples: the plies of the first failure
status         list of 'complete', 'hygrothermal-end', 'no-solution',
               'singular-stiffness'
hygrothermal_plies   plies that fail under temperature and moisture alone
                     before any load (the same in every direction)
plane          the names of the two resultants
load_x, load_y       float32   the design loads of envelope(loads=...), one
                               entry per load (empty without them)
load_first_factor, load_ultimate_factor   float32   each design load's
               reserves: the multiples of it at the first ply failure and
               at the ultimate load, NaN where its analysis finds none

A direction without a failure under load has NaN in its loads and factors.
The loads are the factor times the reference value in single precision,
the numbers of plyfail-envelope's CSV table. to_pandas() gives that table
as a DataFrame. An Envelope pickles, and == compares every value.
)";

// Each direction costs a whole progressive analysis, 360 by default, and each design load needs
// another. A design load is analysed itself and not read off the sampled curve: (200, 100) lies at
// 26.6 degrees, between the sampled 0 and 45 degrees of directions=8. Its factor 0.2594 puts first
// failure at Nxx = 51.9 and Nyy = 25.9. The half planes are not assumed to mirror each other,
// since tensile and compressive strengths differ. The long digits of 46.67753219604492 come from
// float() widening a float32; the value is the 46.677532 that analyse() shows.
inline constexpr const char* kEnvelopeFunction =
    R"(envelope(laminate, x='Nxx', y='Nyy', *, directions=360, criterion='tsai-wu', stress_free_temperature=0.0, service_temperature=0.0, moisture=0.0, threads=None, puck_slopes=(0.3, 0.25), discount='all', loads=None)
--

First-ply and ultimate failure envelopes in the plane of two resultants;
returns an Envelope.

For each of `directions` equal steps around the plane, runs the whole
progressive analysis under the reference load (cos, sin) of the direction's
angle, as plyfail-envelope does, and keeps the first-ply failure, the
ultimate load and the last failure. Releases the GIL and shares the
directions among `threads` threads (default: the number of processors);
the result does not depend on the number of threads.

Parameters
----------
laminate : Laminate
x, y : str
    The two resultants of the plane, of 'Nxx', 'Nyy', 'Nxy', 'Mxx', 'Myy',
    'Mxy'; they must differ.
directions : int
    Number of directions, at least 1.
criterion, puck_slopes, discount : str, (float, float), str
stress_free_temperature, service_temperature, moisture : float
    As for analyse().
threads : int, optional
    At least 1.
loads : list of dict, optional
    Design loads, each a mapping of the plane's resultants to values in
    force per length or moment per length (the others zero), as
    plyfail-envelope's --load: each one's reserves are found by the whole
    analysis under the load itself, where the envelopes cross the ray
    through it (load_first_factor, load_ultimate_factor).

Raises ValueError naming the argument for a wrong value, and naming the
direction when no ply fails in it at a load factor that single precision
holds; TypeError for values of the wrong kind. Ctrl-C (SIGINT) stops it
within a second and raises KeyboardInterrupt.

Example
-------
>>> e = plyfail.envelope(quasi, "Nxx", "Nyy", stress_free_temperature=177,
...     service_temperature=22)
>>> float(e.first_x[0]), float(e.ultimate_x[0])     # N/mm along +Nxx
(46.67753219604492, 359.7823791503906)
>>> d = plyfail.envelope(quasi, directions=8, stress_free_temperature=177,
...     service_temperature=22, loads=[{"Nxx": 200, "Nyy": 100}])
>>> d.load_first_factor.tolist(), d.load_ultimate_factor.tolist()
([0.25943464040756226], [0.3354557156562805])
)";

// The stack in LAMINATE is already whole, so it is taken as it stands: the quasi example saved as
// eight plies comes back as eight, whereas mirroring it again would give sixteen. The retention
// factors come from REDUCE, which is why the function needs no argument besides the directory.
// FileNotFoundError is a kind of OSError and not of ValueError, so a caller who wants to handle
// both a missing and an unusable file has to catch both.
inline constexpr const char* kReadDataFiles = R"(read_data_files(directory)
--

Reads the laminate from the data files of a directory; returns a Laminate.

PROPERTY (materials), FSTRS (strengths), REDUCE (retention factors) and
LAMINATE (the whole stack, as stored, not mirrored), read by the programs'
own readers and accepted as plyfail-envelope accepts them: so a directory
where plyfail has run gives the laminate of that run, up to the precision
that the files keep. Nothing is written.

Parameters
----------
directory : str or os.PathLike

Raises FileNotFoundError when a file is missing, ValueError naming the
file and the reason when one cannot be used.

Example
-------
>>> laminate = plyfail.read_data_files("run")
)";

// The temporary file lies beside the old one because a rename replaces a file in one step only
// within one file system. That promise holds for each file by itself, not for the four together:
// if the third cannot be written, the first two are already new and the rest still old, so the
// directory should be written again before it is used. Since the layout rounds values, a laminate
// read back may differ from the one written under ==, which compares every value.
inline constexpr const char* kWriteDataFiles = R"(write_data_files(directory, laminate)
--

Writes a laminate to the data files of a directory.

PROPERTY, FSTRS, REDUCE and LAMINATE, with the records and the safe save
of plyfail's dialogue: each file is written whole to a temporary file
beside the old one and renamed over it, so an interruption leaves the old
file or the new one, never a mix; a file that already holds those bytes is
left untouched. plyfail (answering S to each file) and plyfail-envelope
then analyse the laminate. The files keep the values to the precision of
the free-form layout; read_data_files gives the laminate as the programs
will see it.

Parameters
----------
directory : str or os.PathLike
    An existing directory.
laminate : Laminate

Raises OSError naming the file that cannot be written (the files written
before it stay).

Example
-------
>>> plyfail.write_data_files("run", quasi)
)";

// The search grows fast: with four angles an 8-ply stack has 4^4 = 256 possible halves, a 60-ply
// stack 4^30, about 10^18, which is why the bound and the time limit matter. -90 is left out of
// the angles because it is the same fibre direction as 90. Disorientation is measured on that
// circle, so 90 and -45 differ by 45 degrees, not 135. Mirroring sets the innermost ply against
// its twin, so each stack has a run of at least 2 there. A single 45 per half, as in the example,
// is possible because balanced defaults to False.
inline constexpr const char* kDesignFunction =
    R"(design(material, loads, *, retention, require='first-ply', safety_factor=1.0, plate=None, min_stiffness=None, angles=(0, 45, -45, 90), balanced=False, min_share=None, max_run=None, surface=None, pairs=False, disorientation=None, max_coupling=None, max_plies=60, plies=None, criterion='tsai-wu', stress_free_temperature=0.0, service_temperature=0.0, moisture=0.0, top=5, threads=None, exhaustive=False, time_limit=60.0, rank=1, part=None, puck_slopes=(0.3, 0.25), discount='all')
--

The fewest-ply symmetric laminate of one material that carries the loads;
returns a Design.

The search of plyfail-design: symmetric stacks whose bottom half takes its
plies from `angles`, fewest plies first, each analysed whole through the
same analysis as analyse(); the answer is proven (every stack with fewer
plies fails some load case). Releases the GIL and searches on `threads`
threads (default: the processors); the answer does not depend on them.

Parameters
----------
material : Material
    Every ply is of it.
loads : list of mapping of str to float
    The load cases, each a reference load by resultant ('Nxx' ... 'Mxy',
    force or moment per unit length), growing in proportion from zero.
retention : (float, float, float)
    Fibre, matrix and shear stiffness that a failed ply keeps, 0 to 1.
require : str
    'first-ply': a case is carried when the first failure under load comes
    at a factor of at least `safety_factor`; 'ultimate': when some ply fails
    under load at such a factor.
safety_factor : float
    F > 0. The reserve factor of a laminate is the smallest factor / F.
plate : (float, float), optional
    (a, b) in mm: each case must also reach F as the buckling factor of the
    stack as a plate a x b simply supported on its four edges, under the
    case's Nxx, Nyy and Nxy (as plyfail-design --plate).
min_stiffness : mapping of str to float, optional
    Only stacks at least this stiff: any of 'Ex', 'Ey', 'Gxy' (in-plane
    moduli, MPa, from the inverse of A) and 'D11', 'D22', 'D66' (bending,
    N mm), e.g. {"Ex": 45000, "Gxy": 12000}.
angles : sequence of float
    Degrees, -90 < angle <= 90, no two alike; their order breaks ties.
balanced : bool
    As many plies at +a as at -a for every a other than 0 and 90.
min_share : float, optional
    Every angle holds at least this percentage of the plies.
max_run : int, optional
    At most this many adjacent plies of one angle (the mid-plane pair counts).
surface : sequence of float, optional
    The outermost ply of each face takes one of these listed angles.
pairs : bool
    Every ply at +a (a other than 0 and 90) lies next to a ply at -a.
disorientation : float, optional
    Adjacent plies differ by at most this many degrees (on the circle of 180).
max_coupling : float, optional
    Bending-twisting coupling max(|D16|/D11, |D26|/D22) at most this.
max_plies : int
    Even, at most 60: the largest stack searched.
plies : int, optional
    Rank the stacks of exactly this many plies instead.
criterion, puck_slopes, discount : str, (float, float), str
stress_free_temperature, service_temperature, moisture : float
    As for analyse().
top : int
    How many laminates to list.
threads : int, optional
    At least 1.
exhaustive : bool
    Analyse every stack instead of ruling out, by a proven bound, those
    that cannot rank (slower; the same laminates are listed).
time_limit : float
    Seconds; past it the search stops and says what it has proven, with
    the best stacks found so far. Ctrl-C (SIGINT) stops the search within
    a second and raises KeyboardInterrupt.
rank : int
    1 to `top`: the listed laminate that Design.chosen gives, as
    plyfail-design --write-laminate --rank writes it.
part : (int, int), optional
    (i, n): search only the i-th (from 1) of n shares of the stacks of
    every ply count and return what it settled, as text, instead of a
    Design; merge_design() merges the n parts of one problem into the
    Design that one search returns (examples/design_on_dask.py runs the
    parts on a Dask cluster).

Raises ValueError naming the argument for a problem that cannot be
searched, or a load case that the analysis cannot answer in single
precision; TypeError for values of the wrong kind.

Example
-------
>>> d = plyfail.design(t300, [{"Nxx": 400, "Nxy": 120}],
...     retention=(0.01, 0.01, 0.01), stress_free_temperature=177,
...     service_temperature=22)
>>> d.status, d.plies, d.laminates[0].compact
('optimum', 8, '[0/0/0/45]s')
)";

// The parts count from 1 to n, so the example loops over (1, 2) and not over range(2). Each share
// must appear exactly once: a missing one would leave stacks that nobody has examined, and the
// claim that fewer plies cannot carry the loads would no longer be proven. The problem is passed
// again with the parts so that they can be checked against it; an argument that differs between
// the part calls and the merge, such as the temperatures, therefore describes another problem. The
// parts are plain text, so they can travel between processes or machines.
inline constexpr const char* kMergeDesignFunction =
    R"(merge_design(parts, material, loads, *, retention, ...)
--

The Design that one search returns, from the texts that
design(..., part=(i, n)) returned for i = 1 to n; the other arguments as
design()'s, the same as the parts were searched with.

Raises ValueError when the parts are not every share of one search of this
problem, once each (naming the part), or a part is not one.

Example
-------
>>> parts = [plyfail.design(t300, [{"Nxx": 400, "Nxy": 120}],
...     retention=(0.01, 0.01, 0.01), part=(i, 2)) for i in (1, 2)]
>>> d = plyfail.merge_design(parts, t300, [{"Nxx": 400, "Nxy": 120}],
...     retention=(0.01, 0.01, 0.01))
>>> d.plies
8
)";

// A listed laminate is not by itself a proven optimum: read status and claims first. For status
// 'optimum' with 8 plies, the counts 2, 4 and 6 have been ruled out, as symmetric stacks grow by
// two. The by_counts shortcut rests on A being a sum over plies that ignores their order, with B
// zero by symmetry. Four angles in a half of four plies then need 35 combinations instead of 256
// orders, so a small number in stacks need not mean an unfinished search. Test proven_below and
// carrier_ahead for None, and chosen too before using it.
inline constexpr const char* kDesign = R"(The result of design().

status        'optimum' (the fewest plies, every smaller count ruled out),
              'ranked' (the strongest of `plies` plies), 'none-carries' (no
              stack up to max_plies carries every case: the strongest of
              max_plies), 'time-limit', 'interrupted' or 'undecided'
              (some stacks' buckling factors did not converge; see claims)
plies         the ply count of the laminates listed
claims        what the search settled, as sentences (the same that the
              report and the CSV print); nothing else is claimed
proven_below  every stack that meets the rules and has fewer plies fails
              some case (None when nothing is claimed: with `plies`)
fewest_proven `plies` is the fewest that carries every case
carrier_ahead stopped before any stack of `plies` was found to carry: the
              ply count of the listed stacks, found to carry every case by
              looking ahead (neither their count nor their rank is
              proven), else None
ranking_complete   every stack of `plies` plies settled
settled       the share of the `plies` stacks settled (1 unless stopped)
stacks, analyses   stacks of that space analysed, analyses run in all
by_counts     without a moment, a stack's factors depend only on its ply
              counts, and one stack stood for each combination
seconds       the time of the search
laminates     the DesignedLaminate list, best first
chosen        the laminate of rank `rank` that plyfail-design
              --write-laminate would write (proven the best, or stopped at
              the time limit, one that carries every case), or None

to_pandas() gives the laminates as plyfail-design's CSV table. A Design,
like a DesignedLaminate, pickles, and == compares every value.
)";

// The compact form '[0/0/0/45]s' stands for the stack 0, 0, 0, 45, 45, 0, 0, 0. With a safety
// factor of 1.5, a smallest load factor of 1.8 gives a reserve factor of 1.2. Order matters for
// the coupling ratios even when the counts are fixed, because a ply's weight in D grows with the
// cube of its distance from the mid-plane: the 45 pair at the centre of that stack has 1/64 of the
// weight, but as the outer plies it would have 37/64, and the 0 plies add nothing to D16.
inline constexpr const char* kDesignedLaminate = R"(A laminate that design() found.

stack           every ply's angle, bottom ply first (degrees)
compact         the half in brackets, '[0/45/-45/90]s'
reserve_factor  the smallest over the load cases of factor / safety factor
governing_case  the load case that gives it, counted from 1 as plyfail-design
                counts them (loads[governing_case - 1])
carries         whether it carries every case
d16_ratio, d26_ratio   bending-twisting coupling |D16|/D11 and |D26|/D22
coupling_order  'ranked' (with a moment: the order the ranking gave),
                'smallest' (without one: the least coupled order of its
                counts, proven) or 'best-found' (the least found)
first_ply, ultimate   float32 arrays, one load factor per case
endings         how each case's analysis ended
laminate        a Laminate of this stack, for analyse() and envelope()
)";

// There is no discount argument because the report stops at first failures and does not follow the
// laminate beyond them; analyse() does that. The example's factor 46.67753219604492 is the
// first_ply_factor that analyse() gives for the same laminate, load and temperatures, which makes
// a handy cross-check after a change. Note that 'all' means three criteria, not the six that can
// be named; the strain, Hashin and Puck criteria have to be listed. A plate needs a load because a
// buckling factor is a multiple of the in-plane resultants.
inline constexpr const char* kLaminateReportFunction =
    R"(laminate_report(laminate, load=None, *, criterion='tsai-wu', stress_free_temperature=0.0, service_temperature=0.0, moisture=0.0, plate=None, puck_slopes=(0.3, 0.25))
--

What plyfail-laminate prints about a laminate; returns a LaminateReport.

The same report, computed by the same code, as plyfail-laminate prints
and writes to its CSV table: the stack's z, A, B, D and the inverse of
[A B; B D], the engineering constants, the expansion per degree and per
1 % of moisture, the residual stresses of the temperature and moisture
change and their failure index, and under a reference load the stresses
per unit of that load and, for each criterion, every ply's load factor,
mode and strength ratio. Every number is the program's to the float.

Parameters
----------
laminate : Laminate
load : mapping of str to float, optional
    The reference load by resultant, as for analyse(); without it the
    report stops before the stresses under load (their attributes are None).
criterion : str or sequence of str
    'max-stress', 'tsai-hill', 'tsai-wu', 'max-strain', 'hashin', 'puck',
    'all' (the first three, in that order) or a sequence of names, in the
    order wanted.
puck_slopes : (float, float), optional
    Puck's inclination parameters (p+, p-) against transverse-shear
    stress, each from 0 to 1, for criterion 'puck' (default (0.30, 0.25),
    as for glass; (0.35, 0.30) for carbon).
stress_free_temperature, service_temperature : float
    Degrees, both or neither; the change is computed in single precision as
    the programs do.
moisture : float
    The moisture change in percent.
plate : (float, float), optional
    The sides (a, b) of a simply supported plate, a along x: the report's
    buckling is then that plate's under the load's Nxx, Nyy, Nxy, as
    plyfail-laminate --plate gives it (see buckling()). Needs a load.

Raises ValueError naming the argument for an unknown criterion or
resultant, a load of zeros, a value that is not finite, a laminate whose
stiffness cannot be inverted, or a report that single precision cannot hold
(naming what overflowed); TypeError for values of the wrong kind.

Example
-------
>>> r = plyfail.laminate_report(quasi, {"Nxx": 1.0}, stress_free_temperature=177,
...     service_temperature=22)
>>> r.in_plane["Ex"], r.criteria["tsai-wu"].first_ply_factor
(69675.734375, 46.67753219604492)
)";

// For the quasi example H = 1, so z has nine entries from -0.5 to 0.5 and ply 1 lies between z[0]
// = -0.5 and z[1] = -0.375. Faces are numbered 1 and 2 but indexed 0 and 1, so residual_stress[0,
// 1] is the top of ply 1. The unit arrays leave out the residual stresses, so the stress at a load
// factor K is residual_stress + K x unit_stress_12. Shear strains are engineering ones, twice the
// tensor value, which has to be allowed for when rotating them by hand.
inline constexpr const char* kLaminateReport = R"(The result of laminate_report(): plyfail-laminate's report.

Units as the inputs'. Arrays are float32, the floats that the program
prints; z runs from the bottom face of ply 1 (most negative) upwards.

ply_count          the plies of the whole stack
z                  (ply_count + 1,): the faces; ply k lies between z[k-1]
                   and z[k] (k from 1)
A, B, D            (3, 3) each, in x, y, xy order
abd, abd_inverse   (6, 6): [A B; B D] and its inverse
in_plane, flexural dicts of Ex, Ey, Gxy, nuxy, nuyx: from the inverse of
                   A (times H) and of D (times H^3/12)
thermal_expansion, moisture_expansion   (6,): mid-plane strains and
                   curvatures per degree and per 1 % of moisture
delta_t, delta_m   the changes of temperature and moisture
thermal_resultants, moisture_resultants   (6,)
residual_stress    (ply_count, 2, 3): sigma_1, sigma_2, tau_12 at faces 1
                   (bottom) and 2 (top) of each ply, material axes, under
                   the temperature and moisture changes alone
load               (6,) the reference load, or None
unit_midplane      (6,) mid-plane strains and curvatures per unit of it
unit_stress_xy     (ply_count, 2, 3): sigma_x, sigma_y, tau_xy per unit of
                   the reference load, residual stresses excluded
unit_stress_12     the same in material axes: sigma_1, sigma_2, tau_12
unit_strain_xy     (ply_count, 2, 3): eps_x, eps_y, gam_xy at each face per
                   unit of the reference load (engineering shear strain)
unit_strain_12     the same in the ply's axes: eps_1, eps_2, gam_12
q                  (material_count, 3, 3): each material's reduced
                   stiffness Q in its axes (1, 2, 12)
qbar               (ply_count, 3, 3): each intact ply's transformed
                   stiffness Qbar in laminate axes (x, y, xy)
criteria           dict of criterion name to CriterionReport, in the
                   order asked for
buckling           a Buckling with a plate, or None

Index 0 of a ply axis is ply 1. to_pandas() gives plyfail-laminate's CSV
table. A LaminateReport pickles, and == compares every value.
)";

// A load factor and a strength ratio agree only without residual stresses. Take maximum stress
// with a strength of 40, a residual stress of 20 and 0.4 per unit load. The residual index is
// 20/40 = 0.5. The load factor solves 20 + 0.4 K = 40, so K = 50. The strength ratio scales the
// sum 20.4 instead, so R = 40/20.4 = 1.96. Use the factor for how far the load may grow.
// Comparisons with NaN are false, so test for NaN before reading a factor as a pass or a failure.
inline constexpr const char* kCriterionReport = R"(One criterion's part of a LaminateReport.

criterion          'max-stress', 'tsai-hill', 'tsai-wu', 'max-strain',
                   'hashin' or 'puck'
residual_index     (plies, 2): the failure index of the residual stresses
                   at each face (maximum stress: the largest stress over
                   its strength); 1 or more fails under temperature and
                   moisture alone
residual_failures  the plies with an index of at least 1 at a face
residual_first     those that the analysis fails first, before any load

Under a reference load (None without one):
face_factor        (plies, 2) float32: the multiple of the reference load
                   at which the face fails, residual stresses held as in
                   the analysis's first step; NaN where the load line
                   misses the criterion
face_mode          (plies, 2) str: 'fibre-tension', 'fibre-compression',
                   'matrix-tension', 'matrix-compression', 'shear', and
                   Puck's 'matrix-A', 'matrix-B', 'matrix-C'; '' where no
                   factor is found
face_fracture_angle (plies, 2) float32: the angle of Puck's fracture plane
                   in degrees where the face fails in mode C, NaN elsewhere
face_strength_ratio (plies, 2) float32: the strength ratio R of the whole
                   stress at one reference load, residual stresses
                   included: R times that stress reaches the criterion.
                   Not a load factor: the residual stresses are scaled too
                   (NaN where no multiple reaches it)
factor, mode, face (plies,): each ply's smaller face factor, its mode, and
                   which face (1 or 2; 0 with none)
strength_ratio     (plies,): the smaller of the ply's two faces'
first_ply          'found', 'residual' (plies fail under temperature and
                   moisture alone), 'no-solution' (Tsai-Hill has no usable
                   root) or 'no-failure'
first_ply_factor, first_plies, first_ply_mode   the laminate's first-ply
                   failure, the analysis's own (NaN, () and None unless
                   found)
)";

// The first line is the signature that help() and inspect show.
inline constexpr const char* kMargins =
    R"(margins(laminate, loads, *, criterion='tsai-wu', safety_factor=1.0, require='first-ply', stress_free_temperature=0.0, service_temperature=0.0, moisture=0.0, puck_slopes=(0.3, 0.25), discount='all')
--

The margins of safety of a laminate under load cases, as plyfail-laminate
--margins prints them; returns a list of dicts, one per case, criterion and
failure (first-ply, and with require='ultimate' the ultimate load too).

Each failure factor is the progressive analysis's own, the residual
stresses held (a multiple of the case's load); the reserve factor is it
over the safety factor, the margin of safety the reserve factor minus 1.

Parameters
----------
laminate : Laminate
loads : list of mapping of str to float
    The load cases, each as the load of analyse().
criterion : str or sequence of str
    As for laminate_report().
safety_factor : float
    F, above 0.
require : str
    'first-ply' or 'ultimate' (the ultimate load's margins besides).
stress_free_temperature, service_temperature, moisture : float
puck_slopes, discount : (float, float), str
    As for analyse().

Returns
-------
list of dict
    'case' (from 1), 'criterion', 'failure' ('first-ply' or 'ultimate'),
    'ply', 'face' (None when no ply fails under load, or for a failure
    under temperature and moisture alone), 'mode', 'fracture_angle'
    (degrees, Puck's mode C, else NaN), 'factor', 'reserve_factor',
    'margin' (NaN with no failure under load), 'after_residual' (plies
    failed under temperature and moisture alone first) and 'governs' (the
    smallest margin of its criterion, of the failure required).

Example
-------
>>> rows = plyfail.margins(quasi, [{"Nxx": 400}, {"Nyy": -200, "Nxy": 60}],
...                        criterion="puck", safety_factor=1.5)
>>> [(r["case"], r["ply"], r["mode"], round(r["margin"], 3)) for r in rows if r["governs"]]
[(1, 4, 'matrix-A', -0.51)]
)";

// ---- to_pandas() ---------------------------------------------------------

inline constexpr const char* kAnalysisToPandas = R"(to_pandas(self)
--

The history as a pandas DataFrame, one row per record of FAILURE.txt.

Columns: load_factor, load, EPSxx, EPSyy, GAMxy, Kxx, Kyy, Kxy (the
mid-plane deformations under FAILURE.txt's names), ply, angle, under_load,
hygrothermal, load_drop; the values are this Analysis's arrays.

Example
-------
>>> h = plyfail.analyse(quasi, {"Nxx": 1.0}).to_pandas()
>>> h.columns[:4].tolist(), h["ply"].tolist()[:2]
(['load_factor', 'load', 'EPSxx', 'EPSyy'], [4, 5])
)";

// The load columns are named after the plane, so code that serves any plane should build the names
// from Envelope.plane: a plane Mxx-Myy has Mxx_first where this one has Nxx_first. Types follow
// pandas.read_csv, which infers them from the text. With 8 directions the angles are 0, 45, 90 and
// so on and become integers, as the example shows, though Envelope.angle is float64; with 7
// directions the step is 51.43 degrees and the column is floating point.
inline constexpr const char* kEnvelopeToPandas = R"(to_pandas(self)
--

plyfail-envelope's CSV table as a pandas DataFrame: one row per direction,
the same column names (angle, Nxx_first, Nyy_first, first_plies,
first_ply_angles, Nxx_ultimate, ..., status for the plane Nxx-Nyy) and
values, as pandas.read_csv reads the program's --csv file; a direction
without a failure under load has NaN in its loads.

Example
-------
>>> table = plyfail.envelope(quasi, "Nxx", "Nyy", directions=8).to_pandas()
>>> table.columns[:3].tolist(), table["angle"].tolist()[:3]
(['angle', 'Nxx_first', 'Nyy_first'], [0, 45, 90])
)";

// The width depends on the problem: ten fixed columns and two for each load case, so 12 for one
// case and 14 for two. Case K counts from 1, so first_ply_1 belongs to loads[0] and to entry 0 of
// the laminate's first_ply array. Rank counts from 1 too, and rank 1 is laminates[0]. The table
// holds the laminates alone; whether they are proven best stands in the Design's status and
// claims, which are lost if just the DataFrame is kept.
inline constexpr const char* kDesignToPandas = R"(to_pandas(self)
--

The laminates found as a pandas DataFrame, best first, with the columns of
plyfail-design's --csv table: rank, plies, stack, compact, reserve_factor,
governing_case, carries, first_ply_K and ultimate_K for each load case K
(from 1), d16_ratio, d26_ratio, coupling_order.

Example
-------
>>> d.to_pandas()[["rank", "compact"]].values.tolist()[:1]
[[1, '[0/0/0/45]s']]
)";

// The shape (16, 32) can be checked by hand. Eight plies with two faces give 16 rows. The columns
// are ply, face and z, six unit stresses, three residual stresses, four for the one criterion and
// six unit strains, 22 so far; the other ten fit the six distinct terms of a symmetric Qbar and
// the four of Q. Each further criterion adds four columns, so 'all' gives 40. Row 0 is the bottom
// face of ply 1, and ply values such as Qbar appear on both its rows.
inline constexpr const char* kLaminateReportToPandas = R"(to_pandas(self)
--

plyfail-laminate's CSV table as a pandas DataFrame: one row per face of
every ply (ply, face, z, the stresses per unit load in laminate and
material axes, the residual stresses, for each criterion factor_NAME,
mode_NAME, strength_ratio_NAME, index_NAME, then the strains per unit load
and the ply's Qbar and its material's Q), as pandas.read_csv reads the
program's --csv file; fields the report leaves empty (no load) are NaN.

Example
-------
>>> table = plyfail.laminate_report(quasi, {"Nxx": 1.0}).to_pandas()
>>> table.shape, table["mode_tsai-wu"][0]
((16, 32), 'fibre-tension')
)";

// The mixes form a triangle, not a square grid: share_0 runs fastest and stops at 100 - share_45,
// which gives 11 + 10 + ... + 1 = 66 entries. For share_45 = 10a and share_0 = 10b the index is
// 11a - a(a - 1)/2 + b. The mix 20/40/40 has a = 4 and b = 2, so it is entry 44 - 6 + 2 = 40.
// Reshaping value to 11 by 11 is therefore not possible without filling in the mixes whose shares
// would exceed 100.
inline constexpr const char* kCarpet = R"(The result of carpet(): one entry per mix of 0, +-45 and 90 degree plies.

share_0, share_45, share_90   int32    the mix's shares of the thickness in
                                       percent (share_45 counts +45 and -45
                                       together), in steps of 10: share_45
                                       0, 10, ... 100, within each share_0
                                       0, 10, ...
value          float64  the quantity of the mix: Ex, Ey, Gxy (stress),
                        nuxy, or the first-ply factor (a multiple of the
                        reference load); NaN where there is none
quantity       'Ex', 'Ey', 'Gxy', 'nuxy' or 'first-ply'
thickness      float32  the laminate's thickness H that every mix has

The numbers of plyfail-laminate --carpet's CSV table, which to_pandas()
gives as a DataFrame. A Carpet pickles, and == compares every value.
)";

// The thickness is fixed and the plies are scaled to fit. For t300 the default H is 8 x 0.125 = 1;
// the mix 20/40/40 gives each half of 0.5 a 0 ply of 0.1, a +45 and a -45 ply of 0.1 each and a 90
// ply of 0.2. The moduli do not depend on H, but a first-ply factor under in-plane load grows in
// proportion to it. Under a moment the fixed order 0, 45, -45, 90 matters as well. In the example
// entry 10 is all 0 plies and entry 0 all 90, so Ex falls from E11 to E22.
inline constexpr const char* kCarpetFunction =
    R"(carpet(material, quantity, load=None, *, thickness=None, criterion='tsai-wu', stress_free_temperature=0.0, service_temperature=0.0, moisture=0.0, puck_slopes=(0.3, 0.25))
--

The carpet plot's numbers: one quantity of every laminate made of 0, +-45
and 90 degree plies of one material, the shares in steps of 10 %; returns
a Carpet.

Each mix is the symmetric stack [0/45/-45/90]s with the plies' thicknesses
in the proportion of the shares (a share of 0 leaves its plies out) and the
thickness H, as plyfail-laminate --carpet lays it up: its in-plane
stiffness, and its failure under in-plane loads, depend only on the shares.

Parameters
----------
material : Material or Laminate
    The ply material; or a Laminate, whose ply 1's material and thickness H
    are taken, as the program takes the data files'.
quantity : str
    'Ex', 'Ey', 'Gxy', 'nuxy' (the in-plane engineering constants) or
    'first-ply' (the multiple of `load` at the first ply failure, residual
    stresses held).
load : dict
    The reference load of 'first-ply' (and of it only), as for analyse():
    resultants in force per length, moments in force times length per length.
thickness : float, optional
    H, in length units, for a Material (default: 8 of its plies).
criterion, puck_slopes : str, (float, float)
stress_free_temperature, service_temperature, moisture : float
    As for analyse().

Raises ValueError naming the argument for a wrong value, TypeError for
values of the wrong kind.

Example
-------
>>> c = plyfail.carpet(t300, "Ex")
>>> c.share_0[:3].tolist(), c.share_45[:3].tolist(), c.value[10] > c.value[0]
([0, 10, 20], [0, 0, 0], True)
)";

// The last column takes its name from the quantity, so code that handles several quantities should
// use Carpet.quantity as the key. The name first-ply contains a hyphen and can be reached as
// table["first-ply"] but not as an attribute. Its values are multiples of the load given: with Nxx
// = 100, a value of 0.5 means first failure at 50. Mixes without a value keep their rows, so the
// table still has 66 rows in the order of the Carpet's arrays.
inline constexpr const char* kCarpetToPandas = R"(to_pandas(self)
--

plyfail-laminate --carpet's CSV table as a pandas DataFrame: one row per
mix, the columns share_0, share_45, share_90 and the quantity's name (Ex,
Ey, Gxy, nuxy or first-ply), as pandas.read_csv reads the program's --csv
file; a mix without a value has NaN.

Example
-------
>>> plyfail.carpet(t300, "first-ply", {"Nxx": 100}).to_pandas().columns.tolist()
['share_0', 'share_45', 'share_90', 'first-ply']
)";

}  // namespace plyfail::python::docs
