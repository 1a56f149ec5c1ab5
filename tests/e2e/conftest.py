"""Fixtures of the end-to-end suite: one X server, sound server and Wine prefix for
the whole run; for each test a fresh program folder on a fresh virtual desktop.

Environment:
  HAMINAGI_EXE        the built haminagi.exe
  HAMINAGI_INSPECTOR  the built inspector.exe (its folder also holds tray_fixture.exe)
  HAMINAGI_PACKAGE    the release ZIP (default: haminagi-VERSION-win64.zip beside HAMINAGI_EXE)
  E2E_ROOT            where the run keeps its prefix, logs and artifacts
  E2E_DISPLAY         the X display to use (":24"); by default the first free one
  HAMINAGI_UPDATE_DOCS=1  copy the screenshots a passing run took for the README into docs/
  E2E_KEEP=1          keep the artifacts of passing tests too (failing tests always keep them)

Option --full-table runs every row of the tables marked full_table; without it
only their unmarked rows run.

Under pytest-xdist (`-n N --dist loadgroup`, as run.sh runs it) each worker is a
world of its own: its sessions, prefixes and servers live under
E2E_ROOT/<worker>/, each X server on a display of its own. The tests that need
a session at another resolution or a prefix of another system are kept
together on one worker per such session, so that each is set up once.
"""

import os
import shutil
import sys
from pathlib import Path

import pytest

sys.path.insert(0, str(Path(__file__).parent))

from harness import version  # noqa: E402
from harness.program import Program  # noqa: E402
from harness.session import Session, System  # noqa: E402

ROOT = Path(os.environ.get("E2E_ROOT", Path(__file__).parents[2] / "build" / "win" / "e2e"))
ARTIFACTS = ROOT / "artifacts"
# Where this worker keeps its sessions: a folder of its own under xdist.
WORKER = os.environ.get("PYTEST_XDIST_WORKER")
RUNS = ROOT / WORKER if WORKER else ROOT
DOCS = Path(__file__).parents[2] / "docs"

MENU = ["power", "oshirase", "option_HAMINAGI", "option_SPRAY", "option_SETTEI",
        "menu_version", "menu_exit"]
SUBMENUS = {"power": ["power_ON", "power_OFF"]}


def pytest_addoption(parser):
    parser.addoption("--full-table", action="store_true",
                     help="run every row of the tables, not only their everyday rows")


def pytest_configure(config):
    config.addinivalue_line("markers", "full_table: a row run only with --full-table")


def pytest_collection_modifyitems(config, items):
    if not config.getoption("--full-table"):
        kept = [item for item in items if not item.get_closest_marker("full_table")]
        config.hook.pytest_deselected(items=[item for item in items if item not in kept])
        items[:] = kept
    _group_by_world(items)


def _world(item):
    """The session or prefix of its own that a test sets up, beside the run's
    shared one: "dpi-144", "system-win10-de-DE", or None."""
    params = getattr(item, "callspec", None)
    params = params.params if params else {}
    if "haminagi_at" in params:
        return f"dpi-{params['haminagi_at']}"
    if "haminagi_on_desktop" in params and params["haminagi_on_desktop"][2] != 96:
        return f"dpi-{params['haminagi_on_desktop'][2]}"
    if "haminagi_without_ui_fonts" in item.fixturenames:
        return "system-" + System(japanese_ui_fonts=False,
                                  font_folder=params.get("haminagi_without_ui_fonts")).name
    if "packaged_on" in item.fixturenames and "system" in params:
        return "system-" + params["system"].name
    return None


def _group_by_world(items):
    """Marks the tests of each world of their own as one xdist group, and puts
    the largest groups first: a worker then sets each world up once, and the
    long groups start while the single tests fill the other workers."""
    groups = {}
    for item in items:
        world = _world(item)
        if world:
            item.add_marker(pytest.mark.xdist_group(world))
        groups.setdefault(world, []).append(item)
    order = sorted((g for g in groups if g), key=lambda g: -len(groups[g]))
    items[:] = [item for group in order + [None] for item in groups.get(group, [])]


@pytest.hookimpl(hookwrapper=True)
def pytest_runtest_makereport(item, call):
    outcome = yield
    report = outcome.get_result()
    if report.when == "call":
        item.failed_call = report.failed


@pytest.fixture(scope="session")
def session():
    run = Session(RUNS / "run", None if WORKER else os.environ.get("E2E_DISPLAY"))
    try:
        run.start()
        yield run
    finally:
        run.stop()


@pytest.fixture(scope="session")
def sessions_at():
    """Sessions whose screen is at another resolution: the resolution is a setting
    of the Wine prefix, so each has a prefix, an X server and a sound server of
    its own, started when a test first asks for it."""
    started = {}

    def at(dpi, least_screen=(0, 0)):
        if dpi not in started:
            run = Session(RUNS / f"run-{dpi}dpi", None, dpi, least_screen)
            started[dpi] = run
            run.start()
        return started[dpi]

    try:
        yield at
    finally:
        for run in started.values():
            run.stop()


def _artifacts(request):
    folder = ARTIFACTS / request.node.name.replace("/", "_")
    if folder.exists():
        shutil.rmtree(folder)
    folder.mkdir(parents=True)
    return folder


def _program(request, session, exe_path, menu, submenus, package=None, desktop_size=None):
    folder = _artifacts(request)
    program = Program(session, folder, Path(exe_path), Path(os.environ["HAMINAGI_INSPECTOR"]),
                      "e2e", menu, submenus, package, desktop_size)
    try:
        yield program
    finally:
        program.close()
        if not getattr(request.node, "failed_call", True):
            if os.environ.get("HAMINAGI_UPDATE_DOCS") == "1":
                DOCS.mkdir(exist_ok=True)
                for source, name in program.for_docs:
                    shutil.copy(source, DOCS / name)
            if os.environ.get("E2E_KEEP") != "1":
                shutil.rmtree(folder, ignore_errors=True)


@pytest.fixture
def haminagi(request, session):
    """haminagi.exe in a fresh folder of its own (no settings file until a test writes one)."""
    yield from _program(request, session, os.environ["HAMINAGI_EXE"], MENU, SUBMENUS)


@pytest.fixture
def haminagi_at(request, sessions_at):
    """haminagi.exe in a fresh folder of its own, on a screen at request.param dpi."""
    yield from _program(request, sessions_at(request.param), os.environ["HAMINAGI_EXE"], MENU,
                        SUBMENUS)


@pytest.fixture
def haminagi_without_ui_fonts(request, session):
    """haminagi.exe in a fresh folder of its own, on a Wine prefix of its own that
    lacks the designed Japanese faces; request.param, when set, is the one
    folder of fonts it has besides Wine's own."""
    system = System(japanese_ui_fonts=False, font_folder=getattr(request, "param", None))
    yield from _program(request, session.on_system(system), os.environ["HAMINAGI_EXE"], MENU,
                        SUBMENUS)


@pytest.fixture
def haminagi_on_desktop(request, session, sessions_at):
    """haminagi.exe in a fresh folder of its own, on a virtual desktop of
    request.param = (width, height, dpi)."""
    width, height, dpi = request.param
    run = session if dpi == 96 else sessions_at(dpi, (width, height))
    yield from _program(request, run, os.environ["HAMINAGI_EXE"], MENU, SUBMENUS,
                        desktop_size=(width, height))


@pytest.fixture
def tray_fixture(request, session):
    exe = Path(os.environ["HAMINAGI_INSPECTOR"]).with_name("tray_fixture.exe")
    yield from _program(request, session, exe, ["sounding", "silent", "exit"], {})


@pytest.fixture(scope="session")
def package():
    """The release ZIP that the build made."""
    path = Path(os.environ.get("HAMINAGI_PACKAGE") or
                Path(os.environ["HAMINAGI_EXE"]).with_name(version.package_name()))
    if not path.exists():
        pytest.fail(f"{path} is missing: make it with cmake --build BUILD_DIR --target package")
    return path


@pytest.fixture
def packaged_on(request, session, package):
    """packaged_on(system): the packaged program, unpacked into a fresh folder, on a
    Wine prefix of its own set to that Windows version and user locale."""
    made = []

    def make(system):
        program = _program(request, session.on_system(system), "haminagi.exe", MENU, SUBMENUS,
                           package)
        made.append(program)
        return next(program)

    yield make
    for program in made:
        next(program, None)
