"""What Linux knows of a program that runs under Wine: its process, its resident
memory and the CPU time and wake-ups of its threads."""

import os
from dataclasses import dataclass
from pathlib import Path


def find_process(exe_name, wine_prefix):
    """The Linux id of the one running Wine process of exe_name in this prefix."""
    found = []
    for entry in Path("/proc").iterdir():
        if not entry.name.isdigit():
            continue
        try:
            argv = (entry / "cmdline").read_bytes().split(b"\0")
            environ = (entry / "environ").read_bytes().split(b"\0")
        except OSError:
            continue
        names = [a.decode(errors="replace").replace("\\", "/").rsplit("/", 1)[-1].lower()
                 for a in argv if a]
        if exe_name.lower() in names and f"WINEPREFIX={wine_prefix}".encode() in environ:
            found.append(int(entry.name))
    if len(found) != 1:
        raise RuntimeError(f"expected one {exe_name} process, found {found}")
    return found[0]


def _status(path):
    fields = {}
    for line in Path(path).read_text().splitlines():
        key, _, value = line.partition(":")
        fields[key] = value.strip()
    return fields


def peak_resident_kib(pid):
    """The most resident memory the process has had (VmHWM), in KiB."""
    return int(_status(f"/proc/{pid}/status")["VmHWM"].split()[0])


@dataclass
class CpuSample:
    cpu_ns: dict   # per thread: nanoseconds on a CPU
    wakeups: dict  # per thread: context switches, voluntary and not

    def since(self, earlier):
        """(CPU seconds, wake-ups, threads started or ended) from earlier to this."""
        cpu = sum(ns - earlier.cpu_ns.get(tid, 0) for tid, ns in self.cpu_ns.items())
        wakeups = sum(n - earlier.wakeups.get(tid, 0) for tid, n in self.wakeups.items())
        changed = len(set(self.cpu_ns) ^ set(earlier.cpu_ns))
        return cpu / 1e9, wakeups, changed


def cpu_sample(pid):
    cpu, wakeups = {}, {}
    for task in Path(f"/proc/{pid}/task").iterdir():
        try:
            cpu[task.name] = int((task / "schedstat").read_text().split()[0])
            status = _status(task / "status")
        except OSError:
            continue
        wakeups[task.name] = (int(status["voluntary_ctxt_switches"]) +
                              int(status["nonvoluntary_ctxt_switches"]))
    return CpuSample(cpu, wakeups)


def running(pid):
    return os.path.exists(f"/proc/{pid}")
