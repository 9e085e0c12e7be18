"""A loopback FTP server for the exchange tests.

Serves --root to one user on 127.0.0.1 at a free port and prints the port on its first line.
--slow BYTES limits downloads to that many bytes a second. --odd-names adds names to every
machine listing that no plain file can have. A file whose name begins with "liar" is listed one
byte larger than it is.
"""
import argparse
import logging
import re
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer

parser = argparse.ArgumentParser()
parser.add_argument("--root", required=True)
parser.add_argument("--user", default="shop")
parser.add_argument("--password", default="secret")
parser.add_argument("--slow", type=int, default=0)
parser.add_argument("--odd-names", action="store_true")
args = parser.parse_args()


class ExchangeFS(AbstractedFS):
    def format_mlsx(self, basedir, listing, perms, facts, ignore_err=True):
        for line in super().format_mlsx(basedir, listing, perms, facts, ignore_err):
            if b" liar" in line:
                line = re.sub(rb"size=(\d+);", lambda m: b"size=%d;" % (int(m.group(1)) + 1), line)
            yield line
        if args.odd_names:
            yield b"type=file;size=4; ../up.grr\r\n"
            yield b"type=file;size=4; sub\\in.grr\r\n"


logging.basicConfig(level=logging.ERROR)
authorizer = DummyAuthorizer()
authorizer.add_user(args.user, args.password, args.root, perm="elradfmwMT")
handler = FTPHandler
handler.authorizer = authorizer
handler.abstracted_fs = ExchangeFS
handler.passive_ports = None
if args.slow:
    dtp = ThrottledDTPHandler
    dtp.write_limit = args.slow
    handler.dtp_handler = dtp
server = FTPServer(("127.0.0.1", 0), handler)
print(server.address[1], flush=True)
server.serve_forever()
