"""The native program as the page's tests run it beside the page: in a fresh
directory, its standard input given as bytes, in the arithmetic model that
?87=F chooses on the page; and P1 as the page shows it.
"""
import os
import pathlib
import subprocess
import tempfile

from browser import WAIT_SECONDS

EXAMPLE = ["12000000", "1000", "2000", "3000", "4000", "500", "1000",
           "100", "150", "200", "300", "50", "100"]
CRYSTALS_HEADING = "counttab crystals: "


def environment(software):
    """This process's environment with the arithmetic model chosen, as ?87=F does on the page."""
    env = {k: v for k, v in os.environ.items() if k != "87"}
    if software:
        env["87"] = "F"
    return env


class NativeProgram:
    def __init__(self, path):
        self.path = pathlib.Path(path)

    def run(self, arguments, data, software=False, check=False):
        """A run in a fresh directory with DATA as standard input: the finished
        process and the P1 it left, None where it created none."""
        with tempfile.TemporaryDirectory() as directory:
            done = subprocess.run([str(self.path)] + arguments, input=data, cwd=directory,
                                  env=environment(software), capture_output=True,
                                  timeout=WAIT_SECONDS, check=check)
            listing = pathlib.Path(directory, "P1")
            return done, listing.read_bytes() if listing.exists() else None

    def output(self, option, values, software=False):
        """What `counttab OPTION` prints for a complete run of these values."""
        done, _ = self.run([option], "\n".join(values).encode(), software, check=True)
        return done.stdout.decode()

    def crystal_table(self, values, software=False):
        """The table `counttab --crystals` prints after the dialogue for these values."""
        out = self.output("--crystals", values, software)
        return out[out.index(CRYSTALS_HEADING):]


def shown_p1(listing):
    """P1's bytes as the page shows them as text: latin-1, each CR LF a line end."""
    return listing.decode("latin-1").replace("\r\n", "\n")
