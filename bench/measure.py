"""Runs every bench program with the runtime, CPython and Tcl; compares the
outputs, then prints the median wall time of each, the ratio to CPython, how
the runtime's time grows from size N to 4N, the peak memory (resident set,
MiB) of the runtime and of CPython, and the runtime's instruction count under
callgrind (the measure that stays put on a noisy machine).

The runs of one program are interleaved: each round runs the runtime, CPython
and Tcl once at N (and the runtime once at 4N in the first rounds), the order
turning from round to round, so that drift of the machine's load hits all of
them alike.

Each program is written for a size multiplier, @M@ in its text: 1 gives size
N, 4 gives 4N. Programs that read data (DATA_PROGRAMS) find their input
files, made by make_data.py for the same multiplier, beside themselves.
Programs whose peers open windows (tkinter, Tk) get a virtual display (Xvfb)
for the peers; the runtime runs in console mode on its offscreen platform.

Usage: measure.py RUNTIME [--runs K] [--scaling-runs K] [--timeout SECONDS]
                  [--no-callgrind] [--check] [NAME...]
--runs: rounds at N (5); --scaling-runs: of these, how many also run the
runtime at 4N (3); --timeout: a run that takes longer is stopped and shown
as ">SECONDS" (300); --check runs each program once at N and only compares
the outputs."""
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

RUNS = 5
SCALING_RUNS = 3
TIMEOUT = 300
# The instruction count is taken at a sixteenth of N: callgrind runs a program
# some fifty times slower, and at N the table would take hours. The count of
# an empty program (the start of a Qt program) is printed above the table.
CALLGRIND_MULTIPLIER = "0.0625"
CALLGRIND_TIMEOUT = 1200
DATA_PROGRAMS = {"text_report", "word_count"}
HERE = os.path.dirname(os.path.abspath(__file__))


def sized(path, folder, multiplier, encoding="utf-8"):
    """The program with its size multiplier filled in. Bench programs are
    UTF-8 like the tests; the runtime reads Shift_JIS."""
    base, extension = os.path.splitext(os.path.basename(path))
    target = os.path.join(folder, f"{base}_{multiplier}{extension}")
    with open(path, encoding="utf-8") as source, open(target, "wb") as out:
        out.write(source.read().replace("@M@", str(multiplier)).encode(encoding))
    return target


class Run:
    """One finished run: wall time, output, exit status, peak memory (KiB)
    and whether it was stopped at the time limit."""

    def __init__(self, elapsed, text, status, memory, stopped, errors=""):
        self.elapsed, self.text, self.status = elapsed, text, status
        self.memory, self.stopped, self.errors = memory, stopped, errors


def timed(command, env=None, limit=None):
    """Runs a command to its end or to the time limit."""
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        start = time.perf_counter()
        child = subprocess.Popen(command, stdout=out, stderr=err, env=env)
        stopped = False
        limit = limit or TIMEOUT
        while True:
            pid, status, usage = os.wait4(child.pid, os.WNOHANG)
            if pid:
                break
            if time.perf_counter() - start > limit:
                child.kill()
                _, status, usage = os.wait4(child.pid, 0)
                stopped = True
                break
            time.sleep(0.002)
        elapsed = time.perf_counter() - start
        child.returncode = os.waitstatus_to_exitcode(status)
        out.seek(0)
        err.seek(0)
        text = out.read().decode("utf-8", "replace").replace("\r\n", "\n")
        errors = err.read().decode("utf-8", "replace")
    return Run(elapsed, text, child.returncode, usage.ru_maxrss, stopped, errors)


def python_for(path):
    """The Python that runs a peer: this one, or for a peer that draws with
    Pillow and this Python lacks it, Debian's own (setup.sh installs
    python3-pil for it)."""
    with open(path, encoding="utf-8") as source:
        needs_pillow = "from PIL" in source.read()
    if needs_pillow and subprocess.run([sys.executable, "-c", "import PIL"], capture_output=True).returncode != 0:
        if os.path.exists("/usr/bin/python3"):
            return "/usr/bin/python3"
    return sys.executable


def needs_display(path):
    """Whether a peer opens windows."""
    with open(path, encoding="utf-8") as source:
        text = source.read()
    return "import tkinter" in text or "package require Tk" in text


class VirtualDisplay:
    """An Xvfb server started on the first request and stopped at the end."""

    def __init__(self):
        self.server = None
        self.name = None
        self.tried = False

    def get(self):
        if self.tried:
            return self.name
        self.tried = True
        if not shutil.which("Xvfb"):
            return None
        reader, writer = os.pipe()
        self.server = subprocess.Popen(["Xvfb", "-displayfd", str(writer), "-nolisten", "tcp"],
                                       pass_fds=(writer,), stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
        os.close(writer)
        with os.fdopen(reader) as pipe:
            number = pipe.readline().strip()
        if number:
            self.name = ":" + number
        return self.name

    def stop(self):
        if self.server:
            self.server.terminate()
            self.server.wait()


def instruction_count(runtime, program, env):
    """The runtime's instructions executed under callgrind, or None."""
    command = ["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null", runtime, program]
    run = timed(command, env, CALLGRIND_TIMEOUT)
    found = re.search(r"Collected\s*:\s*(\d+)", run.errors)
    if run.stopped or run.status != 0 or not found:
        return None
    return int(found.group(1))


def median(runs):
    """The median time of some runs, None when one was stopped."""
    if any(r.stopped for r in runs):
        return None
    return statistics.median(r.elapsed for r in runs)


def seconds(value):
    return f"{value:10.3f}" if value is not None else f"{'>' + str(TIMEOUT):>10}"


def main():
    arguments = sys.argv[1:]
    runtime = arguments.pop(0)
    global TIMEOUT
    runs = RUNS
    scaling_runs = SCALING_RUNS
    callgrind = shutil.which("valgrind") is not None
    wanted = set()
    check_only = False
    while arguments:
        argument = arguments.pop(0)
        if argument == "--runs":
            runs = int(arguments.pop(0))
        elif argument == "--scaling-runs":
            scaling_runs = int(arguments.pop(0))
        elif argument == "--timeout":
            TIMEOUT = int(arguments.pop(0))
        elif argument == "--no-callgrind":
            callgrind = False
        elif argument == "--check":
            check_only = True
        else:
            wanted.add(argument)
    names = sorted(n[:-4] for n in os.listdir(HERE) if n.endswith(".yrh"))
    if wanted:
        names = [n for n in names if n in wanted]
    env = dict(os.environ, YURAHOSI_CONSOLE="1")
    tclsh = shutil.which("tclsh8.6") or shutil.which("tclsh")
    display = VirtualDisplay()
    made = set()
    with tempfile.TemporaryDirectory() as folder:
        start_up = ""
        if callgrind:
            empty = os.path.join(folder, "empty.yrh")
            open(empty, "wb").close()
            instructions = instruction_count(runtime, empty, env)
            start_up = f" (an empty program: {instructions / 1e6:.0f})" if instructions else ""
        print(f"Seconds: the median of {runs} interleaved runs at N; x4N: the runtime's median time at 4N"
              f" ({scaling_runs} of the rounds) over its time at N; MiB: peak memory; Ir N/16: the"
              f" runtime's instructions under callgrind at N/16, in millions{start_up}.")
        print(f"{'program':16} {'yurahosi':>10} {'python3':>10} {'tcl':>10} {'ratio':>7} {'x4N':>6}"
              f" {'MiB':>7} {'py MiB':>7} {'Ir N/16':>9}", flush=True)
        def data_for(name, multiplier):
            if name in DATA_PROGRAMS and multiplier not in made:
                subprocess.run([sys.executable, os.path.join(HERE, "make_data.py"), folder, str(multiplier)],
                               check=True)
                made.add(multiplier)

        try:
            for name in names:
                def program(extension, multiplier=1):
                    encoding = "cp932" if extension == ".yrh" else "utf-8"
                    data_for(name, multiplier)
                    return sized(os.path.join(HERE, name + extension), folder, multiplier, encoding)

                # A program that neither peer can write (Python and Tcl cannot
                # nest 10,000 blocks) runs alone and is reported without a
                # ratio; Tcl has no picture library in its base: the drawing
                # programs have no Tcl peer. A peer that opens windows runs on
                # a virtual display; without one it is left out.
                commands = {"yurahosi": ([runtime, program(".yrh")], env)}
                notes = []
                for key, extension in (("python3", ".py"), ("tcl", ".tcl")):
                    source = os.path.join(HERE, name + extension)
                    if not os.path.exists(source) or (key == "tcl" and not tclsh):
                        continue
                    peer_env = env
                    if needs_display(source):
                        screen = display.get()
                        if not screen:
                            notes.append(f"{name}: no virtual display (Xvfb) for the {key} peer")
                            continue
                        peer_env = dict(env, DISPLAY=screen)
                    if key == "python3":
                        command = [python_for(source), program(extension)]
                    else:
                        command = [tclsh, "-encoding", "utf-8", program(extension)]
                    commands[key] = (command, peer_env)
                larger = [runtime, program(".yrh", 4)]

                # One run each checks that all print the same.
                outputs = {}
                first = {}
                for key, (command, command_env) in list(commands.items()):
                    run = timed(command, command_env)
                    first[key] = run
                    if check_only:
                        notes.append(f"{name}: {key} {run.elapsed:.3f} s")
                    outputs[key] = run.text.strip()
                    if run.status != 0 or run.stopped:
                        notes.append(f"{name}: {key} failed (status {run.status}): "
                                     f"{(run.text + run.errors).strip()[:200]}")
                        if key != "yurahosi":
                            del commands[key]
                            del outputs[key]
                reference_key = "python3" if "python3" in outputs else "yurahosi"
                reference = outputs[reference_key]
                for key, out in outputs.items():
                    if out != reference:
                        notes.append(f"{name}: {key} printed {out[:80]!r}, {reference_key} printed {reference[:80]!r}")

                if check_only:
                    for note in notes:
                        print(note, flush=True)
                    continue
                # A run stopped at the time limit is not tried again.
                results = {key: [first[key]] if first[key].stopped else [] for key in commands}
                results["4N"] = []
                order = list(commands)
                for round_number in range(runs):
                    turn = order[round_number % len(order):] + order[:round_number % len(order)]
                    for key in turn:
                        if any(r.stopped for r in results[key]):
                            continue
                        command, command_env = commands[key]
                        results[key].append(timed(command, command_env))
                    if round_number < scaling_runs and not any(r.stopped for r in results["yurahosi"] + results["4N"]):
                        results["4N"].append(timed(larger, env))
                times = {key: median(results[key]) for key in commands}
                ours = times["yurahosi"]
                ratio = (f"{ours / times['python3']:7.2f}" if "python3" in times and ours and times["python3"]
                         else f"{'-':>7}")
                larger_time = median(results["4N"]) if results["4N"] else None
                if ours and larger_time:
                    growth = f"{larger_time / ours:6.2f}"
                elif ours and results["4N"]:
                    growth = f"{'>' + format(TIMEOUT / ours, '.2f'):>6}"
                else:
                    growth = f"{'-':>6}"
                python = seconds(times["python3"]) if "python3" in times else f"{'-':>10}"
                tcl = seconds(times["tcl"]) if "tcl" in times else f"{'-':>10}"
                memory = max(r.memory for r in results["yurahosi"]) / 1024
                python_memory = (f"{max(r.memory for r in results['python3']) / 1024:7.1f}"
                                 if "python3" in results else f"{'-':>7}")
                count = "-"
                # A program stopped at the time limit at N would take hours
                # under callgrind, even at N/16.
                if callgrind and ours is not None:
                    instructions = instruction_count(runtime, program(".yrh", CALLGRIND_MULTIPLIER), env)
                    count = f"{instructions / 1e6:.0f}" if instructions else "failed"
                for note in notes:
                    print(note)
                print(f"{name:16} {seconds(ours)} {python} {tcl} {ratio}"
                      f" {growth} {memory:7.1f} {python_memory} {count:>9}", flush=True)
        finally:
            display.stop()


if __name__ == "__main__":
    main()
