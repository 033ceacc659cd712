#!/usr/bin/env python3
"""Records the answers of Hamlib's rigctld (dummy transceiver, rig model 1) to the commands of
rigctld_answers.tsv, one connection, in order, and writes the file again.

usage: record_rigctld.py [PORT]   (needs rigctld from the Debian package libhamlib-utils)
"""
import os
import socket
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
TABLE = os.path.join(HERE, "rigctld_answers.tsv")

COMMANDS = [
    "\\chk_vfo",
    "f", "+f", ";f", "|f", ",f",
    "F 14074000", "f", "+F 7074000", "\\get_freq", "\\set_freq 3573000", "+\\get_freq",
    "F 14074000.000000", "f", "F abc", "+F abc",
    "m", "M USB 2400", "m", "+M CW 500", "+m", "|m", "\\set_mode LSB 1800", "\\get_mode",
    "t", "T 1", "t", "+t", "+T 0", "\\get_ptt", "\\set_ptt 1", "\\set_ptt 0", "T 5", "+T 5",
    "v", "+v", "\\get_vfo",
    "s", "+s", "S 0 VFOA", "+S 0 VFOA", "\\get_split_vfo", "\\set_split_vfo 0 VFOA",
    "l FOO", "+l FOO",
    "\\get_powerstat", "+\\get_powerstat", "\\get_lock_mode", "+\\get_lock_mode",
    # Last: rigctld 4.5.4 keeps answering in the extended form for a while after it.
    "+\\chk_vfo",
    "q",
]


def escape(text):
    return text.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n")


def answer(sock):
    data = b""
    sock.settimeout(0.3)
    try:
        while True:
            part = sock.recv(65536)
            if not part:
                break
            data += part
    except socket.timeout:
        pass
    return data.decode("latin-1")


def main():
    port = int(sys.argv[1]) if len(sys.argv) > 1 else 45321
    daemon = subprocess.Popen(["rigctld", "-m", "1", "-P", "RIG", "-t", str(port)])
    try:
        time.sleep(1)
        version = subprocess.run(["rigctld", "--version"], capture_output=True,
                                 text=True).stdout.strip()
        sock = socket.create_connection(("127.0.0.1", port))
        rows = []
        for command in COMMANDS:
            sock.sendall((command + "\n").encode("latin-1"))
            rows.append((command, answer(sock)))
        sock.close()
    finally:
        daemon.terminate()
        daemon.wait()
    with open(TABLE, "w", encoding="latin-1") as out:
        out.write("# Answers of rigctld -m 1 -P RIG (%s) to each command, sent in this order\n"
                  "# on one connection by record_rigctld.py. Columns: command, answer; \\n, \\t\n"
                  "# and \\\\ stand for a newline, a tab and a backslash.\n" % version)
        for command, reply in rows:
            out.write("%s\t%s\n" % (escape(command), escape(reply)))


if __name__ == "__main__":
    main()
